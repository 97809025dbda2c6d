#pragma once

#include "platform/AppDir.h"

class Clock;
class Dialogs;
class MediaDevice;
class Power;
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
    TrayHost& tray;
};
