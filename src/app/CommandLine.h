// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// What one start of the program asks for.
struct Command {
    enum class Kind {
        Start,      // no option: open the program, or bring the running one to the front
        ShutdownAt, // --shutdown-at, --shutdown-in
        AlarmAt,    // --alarm-at, --alarm-in
        Cancel,     // --cancel
        Status,     // --status
        Postpone,   // --postpone
    };
    Command() = default;
    Command(Kind kind, QDateTime target) : kind(kind), target(std::move(target)) {}

    Kind kind = Kind::Start;
    QDateTime target; // ShutdownAt and AlarmAt
    // ShutdownAt, AlarmAt and Postpone: the value as given, which the running
    // copy reads again by its own clock; empty: `target` as a time.
    QString given;
    bool span = false;   // `given` is a span from now ("45m"), not a time
    int minutes = 0;     // Postpone
    bool warning = true; // ShutdownAt: tick "關機前五分鐘提示!!", else untick it
    bool hidden = false; // Start: the window waits in the notification area
    // What reading the time changed, for the answer: a time the clocks skip.
    QString note;
};

// The exit statuses of a start that ends at once.
namespace ExitStatus {
enum : int { Ok = 0, Failed = 1, BadValue = 2 };
}

// How such a start ends: what it prints on standard output and on standard
// error, and its status.
struct CommandExit {
    int status = ExitStatus::Ok;
    QString output;
    QString error;
};

namespace CommandLine {

// How a target is written on the command line, in the status and over the
// session bus.
inline constexpr QLatin1StringView kTimeFormat("yyyy-MM-dd HH:mm:ss");
// The longest value a command takes; anything longer is refused unread.
constexpr qsizetype kMaxValue = 64;

struct Parsed {
    std::optional<Command> command; // empty: end at once, as `exit` says
    CommandExit exit;
};

// The program's arguments (the first is the program) at the time `now`.
// --help and --version end at once; so do bad values, with BadValue.
Parsed parse(const QStringList& arguments, const QDateTime& now);

// A time as written, in local time and not in the past: "YYYY-MM-DD
// HH:MM:SS", or "HH:MM[:SS]" for the next such time, today or tomorrow; or
// the reason it is not one. A time the clocks skip is taken as the first
// moment after the gap, and `note` says so.
struct Target {
    QDateTime at;
    QString error;
    QString note;
};
Target readTarget(const QString& text, const QDateTime& now);
// A span from now: "45m", "7h30m", "90s", "1h 5m 3s", a bare number of
// minutes.
Target readSpan(const QString& text, const QDateTime& now);
// A postponement in whole minutes, at least one; or the reason it is not one.
struct Minutes {
    int minutes = 0;
    QString error;
};
Minutes readPostpone(const QString& text);

// `text` with every control character but line feeds and tabs and every
// bidirectional formatting character taken out, so that what another program
// answers can neither steer the terminal nor turn the line around.
QString printable(const QString& text);

// Whether these arguments may need the program's windows: all but those that
// only ask a running program something (and help and version) may.
bool mayOpenWindows(const QStringList& arguments);

} // namespace CommandLine
