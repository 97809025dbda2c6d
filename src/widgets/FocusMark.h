// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QWidget;

// The dotted frame a control that draws itself shows while it has the
// keyboard focus, as the style's own controls do: once the keyboard has moved
// the focus in its window.
namespace FocusMark {

bool shown(const QWidget& control);
void paint(QPainter& painter, const QRect& frame, const QColor& colour);

} // namespace FocusMark
