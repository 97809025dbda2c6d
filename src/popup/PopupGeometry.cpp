// SPDX-License-Identifier: GPL-3.0-or-later
#include "popup/PopupGeometry.h"

namespace PopupGeometry {

int taskbarEdge(const QRect& panel) {
    const int left = panel.x();
    const int top = panel.y();
    const int r = right(panel);
    const int b = bottom(panel);
    // Coordinates are relative to the screen's top-left corner. A left bar (0, 0, 40, 1080) has
    // left = top and b > r, so it is Left; a bottom bar (0, 1040, 1920, 40) has left < top, so it
    // is Bottom; a right bar (1880, 0, 40, 1080) falls through to Right.
    if (left == top && b > r)
        return TaskbarEdge::Left;
    if (left == top && b < r)
        return TaskbarEdge::Top;
    if (left < top)
        return TaskbarEdge::Bottom;
    return TaskbarEdge::Right;
}

std::optional<QPoint> place(int edge, const QRect& workArea, QSize size, int gapX, int gapY,
                            int offset) {
    // A work area (0, 0, 1920, 1040) with a 148 × 121 popup, gaps 16 and 2 and offset 0 gives
    // fromRight 1756 and fromBottom 917; the offset lifts each later popup of a stack.
    const int fromRight = right(workArea) - size.width() - gapX;
    const int fromBottom = bottom(workArea) - gapY - size.height() - offset;
    switch (edge) {
    case TaskbarEdge::Left:
        return QPoint(workArea.x() + gapX, fromBottom);
    case TaskbarEdge::Top:
        return QPoint(fromRight, workArea.y() + gapY + offset);
    case TaskbarEdge::Right:
    case TaskbarEdge::Bottom:
        return QPoint(fromRight, fromBottom);
    default:
        return std::nullopt;
    }
}

int centred(int outer, int inner) {
    const int difference = outer - inner;
    int half = difference / 2;
    // An odd difference lies halfway between two pixels: take the even one.
    if (difference % 2 != 0 && half % 2 != 0)
        half += difference > 0 ? 1 : -1;
    return half;
}

QRect carried(const QRect& window, const QRect& from, const QRect& to) {
    QRect moved = window.translated(to.topLeft() - from.topLeft());
    // Only the right and bottom edges are checked, so a window larger than `to` ends up starting
    // left of or above it.
    if (right(moved) > right(to))
        moved.moveLeft(right(to) - moved.width());
    if (bottom(moved) > bottom(to))
        moved.moveTop(bottom(to) - moved.height());
    return moved;
}

} // namespace PopupGeometry
