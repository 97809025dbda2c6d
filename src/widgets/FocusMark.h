// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QAbstractItemView;
class QPainter;
class QWidget;

// The dotted frame a control that draws itself shows while it has the
// keyboard focus, as the style's own controls do: once the keyboard has moved
// the focus in its window.
namespace FocusMark {

bool shown(const QWidget& control);
void paint(QPainter& painter, const QRect& frame, const QColor& colour);
// A list or tree marks its current item while it has the focus; with no item
// to mark (an empty list) it gets the frame round its inside instead.
void markEmptyView(QAbstractItemView& view);

} // namespace FocusMark
