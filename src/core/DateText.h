// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DateTimeValue.h"

#include <QChar>
#include <QString>
#include <optional>

// Date-time texts in the program's one format: the short date, then, unless
// the time of day is 00:00:00, one blank and the long time. The date's parts
// are joined by the process-wide date separator, which the ticks and dialogs
// set where the program's rules say.
namespace DateText {

QChar separator();
void setSeparator(QChar sep);

// "yyyy/MM/dd" or "yyyy/MM/dd HH:mm:ss", joined by the separator in force.
QString format(DateTimeValue value);
// The same format with an explicit separator.
QString format(DateTimeValue value, QChar sep);
// Reads a text of that format (leading zeros optional); nullopt when it does
// not read back.
std::optional<DateTimeValue> parse(const QString& text, QChar sep);

} // namespace DateText
