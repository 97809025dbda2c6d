// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/UpDown.h"

#include "widgets/FocusMark.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {
// Draws the focus mark of the control beneath it and takes no mouse.
class FocusOverlay : public QWidget {
public:
    // The mouse passes through to the arrow buttons beneath, and the overlay never takes focus
    // away from the control.
    explicit FocusOverlay(QWidget* control) : QWidget(control) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn while FocusMark::shown answers false for the control.
        if (!FocusMark::shown(*parentWidget()))
            return;
        QPainter painter(this);
        // The mark is inset one pixel at the top-left and two at the bottom-right, in the button
        // text colour.
        FocusMark::paint(painter, rect().adjusted(1, 1, -2, -2),
                         palette().color(QPalette::ButtonText));
    }
};
} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)),
      m_focusMark(new FocusOverlay(this)) {
    // Tab reaches the control, but a click on its buttons does not give it focus.
    setFocusPolicy(Qt::TabFocus);
    for (QToolButton* b : {m_up, m_down}) {
        // Holding an arrow repeats its clicked signal, so the position keeps stepping.
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(7, 4));
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void UpDown::setAssociate(QLineEdit* associate) {
    // The previous box stops sending its arrow keys here.
    if (m_associate)
        m_associate->removeEventFilter(this);
    m_associate = associate;
    if (m_associate)
        m_associate->installEventFilter(this);
    // The new box shows the current position at once.
    setPosition(m_position);
}

void UpDown::setMinimum(int min) {
    m_min = min;
    // Raising the maximum keeps minimum at most maximum. With 0 to 100, setMinimum(150) makes both
    // 150, and the position is clamped to 150.
    m_max = qMax(m_max, min);
    setPosition(m_position);
}

void UpDown::setMaximum(int max) {
    m_max = max;
    m_min = qMin(m_min, max);
    setPosition(m_position);
}

void UpDown::setPosition(int position) {
    m_position = qBound(m_min, position, m_max);
    if (m_associate)
        m_associate->setText(QString::number(m_position));
}

// Wraps to the opposite end rather than stopping. In 0 to 59, stepping up from 59 gives 0, and
// stepping down from 0 gives 59.
void UpDown::step(int delta) {
    int next = m_position + delta;
    if (next > m_max)
        next = m_min;
    else if (next < m_min)
        next = m_max;
    setPosition(next);
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the box sends events while it is being destroyed, when
    // it may no longer be read as a line edit.
    if (event->type() == QEvent::KeyPress && watched == m_associate) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            step(key == Qt::Key_Up ? +1 : -1);
            // The box never sees the arrow keys, so its cursor stays where it is.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        step(event->key() == Qt::Key_Up ? +1 : -1);
    else
        QWidget::keyPressEvent(event);
}

// Splits the height between the two arrows, the down arrow taking the odd pixel: a height of 21
// gives 10 and 11.
void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
    m_focusMark->setGeometry(rect());
    // The overlay is raised above the buttons so the mark stays visible.
    m_focusMark->raise();
}

// Repaints the overlay so the mark appears or disappears with focus.
void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    m_focusMark->update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    m_focusMark->update();
}
