// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <optional>

// Which screen edge the panel is on.
namespace TaskbarEdge {
enum : int { Unknown = -1, Left = 0, Top = 1, Right = 2, Bottom = 3 };
}

namespace PopupGeometry {

// The edge a panel of this rectangle lies along, judged as the rectangle's
// corners say: a tall bar whose top-left corner is the screen's is at the
// left, a wide one at the top, one that starts lower than it starts to the
// right is at the bottom, any other at the right.
int taskbarEdge(const QRect& panel);

// Where the first popup of a stack `offset` pixels from the corner goes:
// `gapX` from the work area's side edge, `gapY` from its bottom edge (top
// edge with the panel at the top). Nothing with no known edge.
std::optional<QPoint> place(int edge, const QRect& workArea, QSize size, int gapX, int gapY,
                            int offset);

// The first coordinate that centres `inner` in `outer`, halves rounded to
// the even neighbour.
int centred(int outer, int inner);

// A window carried from one monitor to another: the same offset from the
// top-left corner, pulled back left and up to stay within the new monitor.
QRect carried(const QRect& window, const QRect& from, const QRect& to);

// Exclusive right and bottom edges.
inline int right(const QRect& r) {
    return r.x() + r.width();
}
inline int bottom(const QRect& r) {
    return r.y() + r.height();
}

} // namespace PopupGeometry
