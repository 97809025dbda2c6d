// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeDay.h"
#include "FakePendingChanges.h"
#include "ModalActs.h"
#include "app/AppWindows.h"
#include "app/ui/Unit1.h"
#include "platform/SecondTimer.h"

#include <memory>
#include <optional>

// Every window of the program over fake services, made as the program makes
// them: the main window at start(), each other window at its first use.
// `pending` stands for unsaved work of a window. Windows opened modally are
// handed, in order, to `acts`; a window left with no act is closed as by its
// close box. For the windows' own tests; the rules behind them are tested
// without them.
struct ProgramRig : FakeDay {
    explicit ProgramRig(QTime now = QTime(12, 0, 0)) : FakeDay(now) {
        fake.modal.driver = [this](QDialog& window) {
            ++modalRuns;
            actModally(window, acts);
        };
    }
    // `Later`: the main window alone, as the program shows it first, the
    // notebook not yet read.
    void start(AppWindows::Others others = AppWindows::Others::Now) {
        windows.reset();
        Platform platform = fake.platform();
        if (appDir)
            platform.appDir = *appDir;
        windows = std::make_unique<AppWindows>(platform, others);
        windows->unsaved().add(pending);
        if (ticksByHand) {
            f().Timer2->setEnabled(false);
            f().Timer1->setEnabled(false);
        }
    }

    TForm1& f() { return windows->form1(); }
    Notebook& notebook() { return windows->notebook(); }
    bool running() { return f().schedule().isRunning(); }

    // Another AppDir than the fake's temporary folder.
    std::optional<AppDir> appDir;
    // The tests tick by hand: the timers stop at the start.
    bool ticksByHand = false;
    FakePendingChanges pending;
    std::unique_ptr<AppWindows> windows;
    QList<std::function<void(QDialog&)>> acts;
    int modalRuns = 0;
};

// The main window as the program shows it first, at once.
struct MainWindow : ProgramRig {
    explicit MainWindow(QTime now = QTime(12, 0, 0)) : ProgramRig(now) {
        start(AppWindows::Others::Later);
    }
};
