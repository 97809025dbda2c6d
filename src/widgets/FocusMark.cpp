// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FocusMark.h"

#include <QPainter>
#include <QWidget>

namespace FocusMark {

bool shown(const QWidget& control) {
    const QWidget* window = control.window();
    return control.hasFocus() && window && window->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paint(QPainter& painter, const QRect& frame, const QColor& colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

} // namespace FocusMark
