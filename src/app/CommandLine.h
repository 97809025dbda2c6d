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
        ShutdownAt, // --shutdown-at
        AlarmAt,    // --alarm-at
        Cancel,     // --cancel
        Status,     // --status
    };
    Kind kind = Kind::Start;
    QDateTime target; // ShutdownAt and AlarmAt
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
inline const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

struct Parsed {
    std::optional<Command> command; // empty: end at once, as `exit` says
    CommandExit exit;
};

// The program's arguments (the first is the program) at the time `now`.
// --help and --version end at once; so do bad values, with BadValue.
Parsed parse(const QStringList& arguments, const QDateTime& now);

// A target as written, "YYYY-MM-DD HH:MM:SS" in local time and not in the
// past; or the reason it is not one.
struct Target {
    QDateTime at;
    QString error;
};
Target readTarget(const QString& text, const QDateTime& now);

// Whether these arguments may need the program's windows: all but those that
// only ask a running program something (and help and version) may.
bool mayOpenWindows(const QStringList& arguments);

} // namespace CommandLine
