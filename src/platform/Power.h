// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

enum class PowerAction { PowerOff, Reboot, LogOut };

struct PowerResult {
    bool ok = false;
    QString error; // the system's own error text when !ok
};

// Whether the system would let this user power off.
struct PowerPermission {
    // False when the system could not be asked; `error` then says why.
    bool asked = false;
    QString answer; // "yes", "no", "challenge" or "na"
    QString error;
};

// Switching the machine off, rebooting and logging out, through the system's
// login manager. Requests are asynchronous: the answer arrives later, on the
// UI thread.
class Power {
public:
    virtual ~Power() = default;
    virtual void canPowerOff(std::function<void(const PowerPermission&)> done) = 0;
    // interactive=false: never ask for a password; a refusal comes back.
    virtual void request(PowerAction action, bool interactive,
                         std::function<void(const PowerResult&)> done) = 0;
};
