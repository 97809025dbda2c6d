// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DateTimeValue.h"

#include "core/AppError.h"
#include "core/Texts.h"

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
        throw AppError(Texts::invalidDateTime());
    const QDateTime at = localMoment(date, time);
    return at.isValid() ? DateTimeValue(daysOf(at.date(), at.time()))
                        : DateTimeValue(daysOf(date, time));
}

DateTimeValue DateTimeValue::Encoder::encode(const QDate& date, int hour, int minute, int second,
                                             int msec) {
    const QTime time(hour, minute, second, msec);
    if (date.isValid() && time.isValid() && plainDay(date))
        return DateTimeValue(daysOf(date, time));
    return DateTimeValue::encode(date, hour, minute, second, msec);
}

bool DateTimeValue::Encoder::plainDay(const QDate& date) {
    const qint64 day = date.toJulianDay();
    if (const auto known = m_plainDays.constFind(day); known != m_plainDays.cend())
        return *known;
    // Every time of a day names itself when both its midnights exist, a day
    // apart, and the zone's table has no change of the clocks near it (that
    // one is for a day the clocks go forward and back again).
    const QTime midnight(0, 0);
    const QDateTime start(date, midnight);
    const QDateTime end(date.addDays(1), midnight);
    bool plain = start.isValid() && end.isValid() && start.date() == date &&
                 start.time() == midnight && end.date() == date.addDays(1) &&
                 end.time() == midnight && start.msecsTo(end) == qint64(86400000);
    if (plain) {
        if (!m_zone)
            m_zone = QTimeZone::systemTimeZone();
        if (m_zone->hasTransitions()) {
            constexpr qint64 kDay = 86400000;
            const QDateTime from =
                QDateTime::fromMSecsSinceEpoch(start.toMSecsSinceEpoch() - kDay, Qt::UTC);
            const QDateTime next = m_zone->nextTransition(from).atUtc;
            plain = !next.isValid() || next.toMSecsSinceEpoch() > end.toMSecsSinceEpoch() + kDay;
        }
    }
    m_plainDays.insert(day, plain);
    return plain;
}

QDateTime DateTimeValue::localMoment(const QDate& date, const QTime& time) {
    const QDateTime at(date, time);
    if (at.isValid() || !date.isValid() || !time.isValid())
        return at;
    // The wall clock jumps over this time at one instant: the first moment
    // whose local time is at or after it. Wall times compare as UTC values;
    // no offset is more than a day and no gap longer than one.
    const qint64 wanted = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
    auto wallAt = [](qint64 ms) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
        return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch();
    };
    constexpr qint64 kTwoDays = 2 * 86400000LL;
    qint64 before = wanted - kTwoDays; // its wall time is before the wanted one
    qint64 after = wanted + kTwoDays;  // and this one's at or after it
    if (wallAt(before) >= wanted || wallAt(after) < wanted)
        return at;
    while (after - before > 1) {
        const qint64 middle = before + (after - before) / 2;
        (wallAt(middle) < wanted ? before : after) = middle;
    }
    return QDateTime::fromMSecsSinceEpoch(after, Qt::LocalTime);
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
    return localMoment(date(), time());
}
