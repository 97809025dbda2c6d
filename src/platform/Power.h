// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

enum class PowerAction { PowerOff, Reboot, LogOut };

struct PowerResult {
    bool ok = false;
    QString error; // the system's own error text when !ok
    // The error's D-Bus name, when the system gave one.
    QString errorName;
};

// What the system answered when asked whether this user may power off:
// yes; no; only after a password ("challenge"); the machine cannot ("na");
// or a word the program does not know.
enum class PowerAnswer { Yes, No, Challenge, NotApplicable, Other };

// Whether the system would let this user power off.
struct PowerPermission {
    // False when the system could not be asked; `error` then says why.
    bool asked = false;
    PowerAnswer answer = PowerAnswer::Other;
    // The system's own word for the answer, for the detail a user reads;
    // empty when it was not asked.
    QString word;
    QString error;
    QString errorName;

    // The system answered with logind's word: "yes", "no", "challenge" or
    // "na".
    static PowerPermission answered(const QString& word);
    // The system could not be asked.
    static PowerPermission notAsked(const QString& error, const QString& errorName);
};

// A lock some program holds on power-off, sleep or idling: what it stops
// (a colon-separated list such as "shutdown:sleep"), who holds it and why,
// "block" or "delay", and the holder's user and process.
struct Inhibitor {
    QString what;
    QString who;
    QString why;
    QString mode;
    quint32 uid = 0;
    quint32 pid = 0;
    bool operator==(const Inhibitor&) const = default;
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
    // The locks held now; nothing when the system could not be asked.
    virtual void
    listInhibitors(std::function<void(const std::optional<QList<Inhibitor>>&)> done) = 0;
    // Told with false when the machine has woken from sleep (and with true
    // just before it sleeps).
    virtual void setSleepHandler(std::function<void(bool sleeping)> handler) = 0;
    // Told when the system says its locks may have changed.
    virtual void setInhibitorsChangedHandler(std::function<void()> handler) = 0;
};
