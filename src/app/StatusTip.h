// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What the tray icon's tip and `--status` tell of the program's state.
struct StatusFacts {
    enum class Mode { None, Shutdown, Alarm };
    // The running schedule's mode; None while nothing runs (or no mode is
    // ticked).
    Mode mode = Mode::None;
    // When the schedule acts.
    QDateTime at;
    // What a due power-off waits for (the programs that hold a lock), and
    // why, one each.
    QStringList waitingFor;
    QStringList waitingWhy;
    // The name of the music file that plays.
    QString playing;
};

namespace StatusTip {

// The title alone while nothing is in play; else, for example,
// "定時關機程式 關機 12/24 23:30 剩 1:02": the time left in hours and minutes
// (rounded up) until the last minute, then in seconds, so that the text
// changes once a minute and then once a second. Within the tip's length,
// never cut inside a character; a long name is shortened, never the rest.
QString text(const StatusFacts& facts, const QDateTime& now);

} // namespace StatusTip
