// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeAlarmTone.h"
#include "FakeBeep.h"
#include "FakeClock.h"
#include "FakeDialogs.h"
#include "FakeMedia.h"
#include "FakeModalLoop.h"
#include "FakePower.h"
#include "FakeScreen.h"
#include "FakeShell.h"
#include "FakeShutdownPrompt.h"
#include "FakeTray.h"
#include "platform/Platform.h"

#include <QTemporaryDir>

// Every fake service in one place, with a fresh temporary AppDir.
struct FakePlatform {
    FakeClock clock;
    FakeDialogs dialogs;
    FakePower power;
    FakeShutdownPrompt shutdownPrompt;
    FakeMedia media;
    QTemporaryDir dir;
    FakeScreen screen;
    FakeBeep beep;
    FakeShell shell;
    FakeTray tray;
    FakeAlarmTone alarmTone;
    FakeModalLoop modal;

    Platform platform() { return platform(power); }
    // The same over another login manager, such as logind on a private bus.
    Platform platform(Power& logind) {
        return Platform{clock,  dialogs, logind, shutdownPrompt, media,     AppDir(dir.path()),
                        screen, beep,    shell,  tray,           alarmTone, modal};
    }
    QString file(const QString& name) const { return dir.filePath(name); }
};
