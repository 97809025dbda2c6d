// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/DateTimeValue.h"

#include <QChar>
#include <QString>
#include <optional>

// Date-time texts in the program's one format: the short date, then, unless
// the time of day is 00:00:00, one blank and the long time, the date's parts
// joined by a separator the caller names.
namespace DateText {

// "yyyy/MM/dd" or "yyyy/MM/dd HH:mm:ss", the date's parts joined by `sep`.
QString format(DateTimeValue value, QChar sep);
// Reads a text of that format (leading zeros optional); nullopt when it does
// not read back.
std::optional<DateTimeValue> parse(const QString& text, QChar sep);
// The same, for one of many texts read in one pass.
std::optional<DateTimeValue> parse(const QString& text, QChar sep, DateTimeValue::Encoder& encoder);

} // namespace DateText

// The separator that joins a date's parts where the program's rules let it
// change: it starts as the platform's default, and the steps that set it say
// so in their signatures. One value, held by its owner and handed to whoever
// writes or reads dates with it.
class DateSeparator {
public:
    DateSeparator();
    QChar value() const { return m_value; }
    void set(QChar sep) { m_value = sep; }

private:
    QChar m_value;
};
