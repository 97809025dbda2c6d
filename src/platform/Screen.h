// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <optional>

// The primary screen as the desktop shares it out: its whole rectangle and
// the work area that panels leave free.
class Screen {
public:
    struct Areas {
        QRect geometry;
        QRect workArea;
    };
    virtual ~Screen() = default;
    // Nothing when no screen is known.
    virtual std::optional<Areas> primary() const = 0;

    // The panel: the largest strip of the screen outside the work area. With
    // no panel at all, a strip of no height along the screen's bottom edge,
    // so that a popup still goes to the bottom corner.
    static QRect panel(const Areas& areas);
};
