// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/SkinForm.h"

#include "core/Texts.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace {
// The four colours a skin is drawn with: the strip's gradient runs from top to bottom, text is the
// caption colour, and buttonFace fills the title-bar buttons.
struct Palette {
    QColor top, bottom, text, buttonFace;
};

// Violet gets the violet set; any other style, Graphite included, falls back to the grey set.
Palette paletteOf(SkinForm::Style style) {
    if (style == SkinForm::Style::Violet)
        return {QColor(150, 120, 205), QColor(92, 58, 160), Qt::white, QColor(236, 230, 250)};
    return {QColor(150, 150, 150), QColor(82, 82, 82), Qt::white, QColor(235, 235, 235)};
}
} // namespace

SkinForm::SkinForm(QWidget* host) : QWidget(host), m_host(host) {
    // The host loses its system frame, so this strip is the only title bar it has.
    host->setWindowFlags(host->windowFlags() | Qt::FramelessWindowHint);
    // The strip filters the host's events so that it can follow the host's resizes and icon
    // changes.
    host->installEventFilter(this);
    // The strip spans the host's full width, is kStripHeight tall, and sits at the host's top-left
    // corner.
    setGeometry(0, 0, host->width(), kStripHeight);
    buildButtons();
}

// Each button's colours are set in its style sheet when the button is made, so a new skin rebuilds
// the buttons; update() repaints the gradient.
void SkinForm::setSkin(Style style) {
    m_style = style;
    buildButtons();
    update();
}

void SkinForm::setButtons(Buttons buttons) {
    m_buttons = buttons;
    buildButtons();
}

// The caption is kept for paintEvent and also handed to the host, so both show the same text.
void SkinForm::setCaption(const QString& caption) {
    m_caption = caption;
    m_host->setWindowTitle(caption);
    update();
}

// Throws away every title-bar button and makes anew those that m_buttons asks for, so it may run
// any number of times. Deleting a button drops its connections with it.
void SkinForm::buildButtons() {
    qDeleteAll(m_right);
    m_right.clear();
    delete m_controlBox;
    m_controlBox = nullptr;
    if (m_buttons & ControlBox) {
        m_controlBox = new QToolButton(this);
        m_controlBox->setObjectName(QStringLiteral("ControlBox"));
        m_controlBox->setAutoRaise(true);
        m_controlBox->setFocusPolicy(Qt::NoFocus);
        m_controlBox->setIconSize(QSize(14, 14));
        connect(m_controlBox, &QToolButton::clicked, this, &SkinForm::showSystemMenu);
    }
    // Close is added before Minimise, and layoutButtons places m_right from the right edge, so
    // Close ends up rightmost with Minimise to its left.
    if (m_buttons & Close)
        connect(addButton(QStringLiteral("CloseButton"), QStringLiteral("×")),
                &QToolButton::clicked, m_host, &QWidget::close);
    if (m_buttons & Minimise)
        connect(addButton(QStringLiteral("MinimiseButton"), QStringLiteral("−")),
                &QToolButton::clicked, m_host, &QWidget::showMinimized);
    layoutButtons();
    // Children added to a shown window stay hidden unless told.
    if (isVisible()) {
        // The direct tool-button children are exactly the control box and the right-hand buttons.
        for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            b->show();
    }
}

// Makes one right-hand glyph button in the current skin's colours and appends it to m_right. The
// caller connects its click.
QToolButton* SkinForm::addButton(const QString& name, const QString& glyph) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(glyph);
    b->setFocusPolicy(Qt::NoFocus);
    // The face colour goes behind the glyph. The gradient's bottom colour is used for the glyph
    // and, darkened, for the border. Hovering turns the button white.
    const Palette p = paletteOf(m_style);
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid "
                                    "%3; border-radius: 2px; font-weight: bold; padding: 0; }"
                                    "QToolButton:hover { background: white; }")
                         .arg(p.buttonFace.name(), p.bottom.name(), p.bottom.darker(130).name()));
    m_right << b;
    return b;
}

// The right-hand buttons go leftward from 3 pixels inside the right edge, each 15 by 14 at y 3 and
// 18 pixels after the previous one. With a 300-pixel strip the first sits at x 281 and the second
// at x 263. The control box takes 16 by 16 at the left and shows the host's icon.
void SkinForm::layoutButtons() {
    int x = width() - 3;
    for (QToolButton* b : std::as_const(m_right)) {
        x -= 16;
        b->setGeometry(x, 3, 15, 14);
        x -= 2;
    }
    if (m_controlBox) {
        m_controlBox->setGeometry(2, 2, 16, 16);
        m_controlBox->setIcon(m_host->windowIcon());
    }
}

void SkinForm::paintEvent(QPaintEvent*) {
    const Palette p = paletteOf(m_style);
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, p.top);
    gradient.setColorAt(1, p.bottom);
    painter.fillRect(rect(), gradient);
    painter.setPen(p.text);
    QFont f = font();
    f.setBold(true);
    painter.setFont(f);
    // The caption starts past the control box, which ends at x 18, or 6 pixels in when there is no
    // control box.
    const int left = m_controlBox ? 22 : 6;
    painter.drawText(QRect(left, 0, width() - left, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     m_caption);
}

// Only the left button drags. Where the window system can move the window itself, the offset is
// left untouched. Otherwise the press stores where the cursor sits relative to the host's frame
// corner, for mouseMoveEvent to use.
void SkinForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    QWindow* window = m_host->windowHandle();
    if (window && window->startSystemMove())
        return;
    m_dragOffset = event->globalPosition().toPoint() - m_host->frameGeometry().topLeft();
}

void SkinForm::mouseMoveEvent(QMouseEvent* event) {
    // Keeps the stored offset while the left button is held. Pressed at (500, 300) on a frame at
    // (400, 280), the offset is (100, 20); a cursor at (520, 310) then moves the host to (420,
    // 290). A null offset leaves the host in place.
    if ((event->buttons() & Qt::LeftButton) && !m_dragOffset.isNull())
        m_host->move(event->globalPosition().toPoint() - m_dragOffset);
}

// Follows the host. A resize stretches the strip to the new width and lays the buttons out from
// the new right edge; an icon change reaches the control box. The base filter's answer is
// returned, so these events still reach the host.
bool SkinForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host) {
        if (event->type() == QEvent::Resize) {
            setGeometry(0, 0, m_host->width(), kStripHeight);
            layoutButtons();
        } else if (event->type() == QEvent::WindowIconChange && m_controlBox) {
            m_controlBox->setIcon(m_host->windowIcon());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Opens a small menu just below the strip's left corner: Minimise only when that button was asked
// for, Close always. exec blocks until an entry is picked or the menu is dismissed.
void SkinForm::showSystemMenu() {
    QMenu menu(this);
    if (m_buttons & Minimise)
        menu.addAction(Texts::systemMenuMinimise(), m_host, &QWidget::showMinimized);
    menu.addAction(Texts::systemMenuClose(), m_host, &QWidget::close);
    menu.exec(mapToGlobal(QPoint(0, height())));
}

// Applies the default style at once, so a new button is drawn in Graphite colours before any
// setSkin.
SkinButton::SkinButton(QWidget* parent) : QPushButton(parent) {
    setSkin(m_style);
}

// Draws the caption colour on a top-to-bottom gradient with a border darkened from the bottom
// colour. Hovering shows a darkened top colour, pressing fills the button with the border colour,
// and focus turns the border the face colour.
void SkinButton::setSkin(SkinForm::Style style) {
    m_style = style;
    const Palette p = paletteOf(style);
    setStyleSheet(QStringLiteral("SkinButton { color: %1; border: 1px solid %2; border-radius: 3px;"
                                 " background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                 " stop:0 %3, stop:1 %4); }"
                                 "SkinButton:hover { background: %5; }"
                                 "SkinButton:pressed { background: %2; }"
                                 "SkinButton:focus { border-color: %6; }")
                      .arg(p.text.name(), p.bottom.darker(140).name(), p.top.name(),
                           p.bottom.name(), p.top.darker(125).name(), p.buttonFace.name()));
}
