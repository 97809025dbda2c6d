// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QLatin1StringView>

// Formats the program writes and reads with, the same in every language, and
// the placeholders a window shows until it is given its texts. Constants of
// static data: nothing runs at start.
namespace Formats {

// The target in the tray icon's tip and below the countdown
inline constexpr QLatin1StringView tipAt("MM/dd HH:mm");
inline constexpr QLatin1StringView countdownAt("yyyy/MM/dd HH:mm:ss");
// When the program saved unsaved changes by itself, in its log of them
inline constexpr QLatin1StringView unsavedLogTime("yyyy/MM/dd HH:mm:ss");
// The end of a name cut to fit the tip
inline constexpr QChar elided(u'…');
// Why the desktop is kept awake, as the desktop lists it: the mode, then the
// target's time
inline constexpr QLatin1StringView awakeReason("%1 %2");
// The values the command line's options take, as --help names them
inline constexpr QLatin1StringView cliTimeValue("YYYY-MM-DD HH:MM:SS|HH:MM");
inline constexpr QLatin1StringView cliSpanValue("45m|7h30m");
// A notebook cell that holds bytes, not text
inline constexpr QLatin1StringView blob("(BLOB)");
// What the reminder window and a popup show until they are given their texts
inline constexpr QLatin1StringView reminderTitlePlaceholder("Label1");
inline constexpr QLatin1StringView reminderContentPlaceholder("Label2");
inline constexpr QLatin1StringView popupTextPlaceholder("text");
inline constexpr QLatin1StringView popupTitlePlaceholder("title");

} // namespace Formats
