// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTimeValue.h"

#include "core/AppError.h"

#include <cmath>
#include <utility>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsecsPerDay = 24.0 * 60 * 60 * 1000;

double daysOf(const QDate& date, const QTime& time) {
    return static_cast<double>(kEpoch.daysTo(date)) + time.msecsSinceStartOfDay() / kMsecsPerDay;
}
} // namespace

DateTimeValue DateTimeValue::fromQDateTime(const QDateTime& dt) {
    const QDateTime local = dt.toLocalTime();
    return DateTimeValue(daysOf(local.date(), local.time()));
}

DateTimeValue DateTimeValue::encode(const QDate& date, int hour, int minute, int second, int msec) {
    const QTime time(hour, minute, second, msec);
    if (!date.isValid() || !time.isValid())
        throw AppError(QStringLiteral("Invalid argument to date encode"));
    return DateTimeValue(daysOf(date, time));
}

namespace {
// Whole milliseconds since the epoch, split into a day and a time of day.
std::pair<qint64, int> split(double days) {
    const auto total = static_cast<qint64>(std::llround(days * kMsecsPerDay));
    const qint64 msPerDay = 86400000;
    qint64 day = total / msPerDay;
    qint64 rest = total % msPerDay;
    if (rest < 0) {
        rest += msPerDay;
        --day;
    }
    return {day, static_cast<int>(rest)};
}
} // namespace

QDate DateTimeValue::date() const {
    return kEpoch.addDays(split(m_days).first);
}

QTime DateTimeValue::time() const {
    return QTime::fromMSecsSinceStartOfDay(split(m_days).second);
}

DateTimeValue DateTimeValue::addMinutes(int minutes) const {
    // Counted in whole milliseconds, then made a day count as encode() makes
    // one: adding the fraction of a day to the count instead could land a
    // hair after the moment it means.
    const auto [day, msec] = split(m_days);
    const qint64 msPerDay = 86400000;
    const qint64 total = day * msPerDay + msec + qint64(minutes) * 60000;
    qint64 newDay = total / msPerDay;
    qint64 rest = total % msPerDay;
    if (rest < 0) {
        rest += msPerDay;
        --newDay;
    }
    return DateTimeValue(static_cast<double>(newDay) + rest / kMsecsPerDay);
}

QDateTime DateTimeValue::toQDateTime() const {
    return QDateTime(date(), time());
}
