// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FocusMark.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace FocusMark {

namespace {
// Lies over a view's inside, takes no mouse, and draws the view's mark.
class ViewOverlay : public QWidget {
public:
    // Parented to the viewport, so it is deleted with the view; it filters the view for focus
    // changes and the viewport for resizes.
    explicit ViewOverlay(QAbstractItemView& view) : QWidget(view.viewport()), m_view(view) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
        setGeometry(view.viewport()->rect());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            // It follows the viewport's size and is raised so it stays above the viewport's other
            // children.
            if (watched == m_view.viewport()) {
                setGeometry(m_view.viewport()->rect());
                raise();
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Repainted so the frame appears and disappears with the focus.
            update();
            break;
        default:
            break;
        }
        // Events are only observed, never consumed.
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        // The frame is drawn only while the view has keyboard-given focus and no current index to
        // mark.
        if (!shown(m_view) || m_view.currentIndex().isValid())
            return;
        QPainter painter(this);
        // Inset by one pixel; the right and bottom take two because a 1-pixel outline reaches one
        // pixel past the rectangle's width and height.
        paint(painter, rect().adjusted(1, 1, -2, -2), palette().color(QPalette::Text));
    }

private:
    QAbstractItemView& m_view;
};
} // namespace

bool shown(const QWidget& control) {
    const QWidget* window = control.window();
    // Qt sets WA_KeyboardFocusChange on a window once the keyboard has moved the focus in it.
    return control.hasFocus() && window && window->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter& painter, const QRect& frame, const QColor& colour) {
    // Saved and restored so the caller's pen, brush and hints come back unchanged; antialiasing is
    // off so the dots fall on whole pixels.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

void markEmptyView(QAbstractItemView& view) {
    // The overlay's parent owns it, so the pointer need not be kept.
    new ViewOverlay(view);
}

} // namespace FocusMark
