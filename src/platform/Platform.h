// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/AppDir.h"

class AlarmTone;
class Beep;
class Clock;
class Dialogs;
class MediaDevice;
class Power;
class Screen;
class Shell;
class ShutdownPrompt;
class TrayHost;

// The services the windows reach the outside world through. main() hands in
// the real backends, tests hand in fakes.
struct Platform {
    Clock& clock;
    Dialogs& dialogs;
    Power& power;
    ShutdownPrompt& shutdownPrompt;
    MediaDevice& media;
    AppDir appDir;
    Screen& screen;
    Beep& beep;
    Shell& shell;
    TrayHost& tray;
    AlarmTone& alarmTone;
};
