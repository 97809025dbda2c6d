// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateText.h"

#include <QLocale>

namespace {
// The platform's default: the first non-letter of the locale's short date.
QChar defaultSeparator() {
    const QString fmt = QLocale::system().dateFormat(QLocale::ShortFormat);
    for (const QChar c : fmt) {
        // Skips letters, blanks and the quote that opens a literal in Qt's format, so "dd.MM.yyyy"
        // gives '.'; a format with no other character falls back to '/'.
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    }
    return u'/';
}

// Takes up to maxDigits digits from the front of rest and moves rest past them, e.g. "2024/1/5"
// with 4 gives 2024 and leaves "/1/5"; with no digit it fails, leaving rest and out as they were.
bool readNumber(QStringView& rest, int maxDigits, int& out) {
    int n = 0;
    int digits = 0;
    // A fifth year digit is not taken here, so the expect() for the separator that follows fails
    // on it.
    while (digits < rest.size() && digits < maxDigits && rest[digits].isDigit()) {
        n = n * 10 + rest[digits].digitValue();
        ++digits;
    }
    if (digits == 0)
        return false;
    out = n;
    rest = rest.mid(digits);
    return true;
}

bool expect(QStringView& rest, QChar c) {
    if (rest.isEmpty() || rest.front() != c)
        return false;
    rest = rest.mid(1);
    return true;
}
// A date-time text's fields, checked; nullopt when it does not read back.
struct Fields {
    QDate date;
    int hour = 0, minute = 0, second = 0;
};

std::optional<Fields> readFields(const QString& text, QChar sep) {
    // Blanks around the text are allowed; everything between them must match exactly.
    QStringView rest = QStringView(text).trimmed();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!readNumber(rest, 4, y) || !expect(rest, sep) || !readNumber(rest, 2, mo) ||
        !expect(rest, sep) || !readNumber(rest, 2, d))
        return std::nullopt;
    // The time is optional, but once anything follows the day it must be one blank and all three
    // of h:m:s with nothing after, so "2024/01/05 7:05" fails.
    if (!rest.isEmpty()) {
        if (!expect(rest, u' ') || !readNumber(rest, 2, h) || !expect(rest, u':') ||
            !readNumber(rest, 2, mi) || !expect(rest, u':') || !readNumber(rest, 2, s) ||
            !rest.isEmpty())
            return std::nullopt;
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s);
    // QDate refuses 2023/02/30 and QTime refuses 24:00:00; a text without a time keeps h, mi and s
    // at 0, meaning midnight.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return Fields{date, h, mi, s};
}
} // namespace

namespace DateText {

QString format(DateTimeValue value, QChar sep) {
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QDate d = value.date();
    QString text = QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + sep +
                   two(d.month()) + sep + two(d.day());
    const QTime t = value.time();
    // Midnight writes only the date, which parse() reads back as 00:00:00, so the round trip
    // holds.
    if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
        text += u' ' + two(t.hour()) + u':' + two(t.minute()) + u':' + two(t.second());
    return text;
}

std::optional<DateTimeValue> parse(const QString& text, QChar sep) {
    const std::optional<Fields> f = readFields(text, sep);
    if (!f)
        return std::nullopt;
    // readFields() has already checked date and time, so encode()'s AppError for an out-of-range
    // field cannot arise here.
    return DateTimeValue::encode(f->date, f->hour, f->minute, f->second);
}

std::optional<DateTimeValue> parse(const QString& text, QChar sep,
                                   DateTimeValue::Encoder& encoder) {
    const std::optional<Fields> f = readFields(text, sep);
    if (!f)
        return std::nullopt;
    // The caller's encoder keeps its per-day answers between calls, so one encoder should serve a
    // whole pass of texts.
    return encoder.encode(f->date, f->hour, f->minute, f->second);
}

} // namespace DateText

// The locale is asked once, when the separator is made; later changes come only through set().
DateSeparator::DateSeparator() : m_value(defaultSeparator()) {}
