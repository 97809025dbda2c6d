#pragma once

#include "FakePopupView.h"
#include "FakeScreen.h"
#include "FakeShell.h"
#include "popup/SlidingPopup.h"
#include "popup/TSlidePopUp.h"

#include <QCoreApplication>

// A popup component over a fake screen (800 × 600, panel at the bottom)
// and windows that only record what they are told.
struct PopupRig {
    PopupRig() { popup.setViewFactory(&views); }

    SlidingPopup& last() { return *popup.popups().constLast(); }
    FakePopupView& view(SlidingPopup& p) { return static_cast<FakePopupView&>(p.view()); }
    // Runs the slide-in to its end.
    void slideIn(SlidingPopup& p) {
        while (p.state() == SlidingPopup::State::SlidingIn)
            p.tmrScrollTimer();
    }
    // Frees what has been released.
    static void freeReleased() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeScreen screen;
    FakeShell shell;
    FakePopupViews views;
    TSlidePopUp popup{screen, shell};
};
