// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakePopupView.h"
#include "FakeScreen.h"
#include "FakeShell.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"

#include <QCoreApplication>

// A popup component over a fake screen (800 × 600, panel at the bottom),
// its windows made by `Views`.
template <class Views> struct PopupRigOf {
    PopupRigOf() { popup.setViewFactory(&views); }

    SlidingPopup& last() { return *popup.popups().constLast(); }
    // Runs the slide-in to its end.
    static void slideIn(SlidingPopup& p) {
        while (p.state() == SlidingPopup::State::SlidingIn)
            p.tmrScrollTimer();
    }
    // Frees what has been released.
    static void freeReleased() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeScreen screen;
    FakeShell shell;
    Views views;
    TSlidePopUp popup{screen, shell};
};

// Windows that only record what they are told.
struct PopupRig : PopupRigOf<FakePopupViews> {
    FakePopupView& view(SlidingPopup& p) { return static_cast<FakePopupView&>(p.view()); }
};
