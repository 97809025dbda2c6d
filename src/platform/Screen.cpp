// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Screen.h"

QRect Screen::panel(const Areas& areas) {
    const QRect s = areas.geometry;
    // Clipping the work area to the screen keeps every strip size below from going negative.
    const QRect w = areas.workArea.intersected(s);
    QRect panel(s.x(), s.y() + s.height(), s.width(), 0);
    if (w.isEmpty())
        return panel;
    // Exclusive edges, so that strip sizes are plain differences.
    const int sRight = s.x() + s.width();
    const int sBottom = s.y() + s.height();
    const int wRight = w.x() + w.width();
    const int wBottom = w.y() + w.height();
    // Example: a 1920x1080 screen with a work area of 0,0 1920x1040 gives a bottom strip of
    // 1920x40, and the other three strips are empty, so the bottom strip is the panel.
    const QRect strips[] = {
        QRect(s.x(), s.y(), w.x() - s.x(), s.height()),      // left
        QRect(s.x(), s.y(), s.width(), w.y() - s.y()),       // top
        QRect(wRight, s.y(), sRight - wRight, s.height()),   // right
        QRect(s.x(), wBottom, s.width(), sBottom - wBottom), // bottom
    };
    qint64 largest = 0;
    for (const QRect& strip : strips) {
        const qint64 area = qint64(strip.width()) * strip.height();
        // Strict comparison: when two areas are equal, the earlier strip in left, top, right,
        // bottom order wins.
        if (area > largest) {
            largest = area;
            panel = strip;
        }
    }
    return panel;
}
