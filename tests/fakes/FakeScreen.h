// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Screen.h"

// An 800 × 600 primary screen with a 30-pixel panel at the bottom until the
// test moves the panel or takes the screen away.
class FakeScreen : public Screen {
public:
    std::optional<Areas> primary() const override { return areas; }

    // A panel of `thickness` pixels along `edge` (TaskbarEdge); 0 for none.
    void panelAt(int edge, int thickness = 30) {
        const QRect s = areas ? areas->geometry : QRect(0, 0, 800, 600);
        QRect work = s;
        switch (edge) {
        case 0:
            work.setLeft(s.left() + thickness);
            break;
        case 1:
            work.setTop(s.top() + thickness);
            break;
        case 2:
            work.setRight(s.right() - thickness);
            break;
        default:
            work.setBottom(s.bottom() - thickness);
            break;
        }
        areas = Areas{s, work};
    }

    std::optional<Areas> areas = Areas{QRect(0, 0, 800, 600), QRect(0, 0, 800, 570)};
};
