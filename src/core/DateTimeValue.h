// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QTimeZone>
#include <optional>

// A local date and time as a count of days since 1899-12-30, the fraction
// being the time of day. Targets and due times compare on the whole value.
class DateTimeValue {
public:
    constexpr DateTimeValue() = default;
    constexpr explicit DateTimeValue(double days) : m_days(days) {}

    static DateTimeValue fromQDateTime(const QDateTime& dt);
    // Fails with AppError when a field is out of range. A time the clocks
    // skip gives the value of the first moment after the gap, as
    // localMoment() does.
    static DateTimeValue encode(const QDate& date, int hour, int minute, int second, int msec = 0);
    // The moment a local date and time of day name. A time the clocks skip
    // when they go forward (inside a daylight-saving gap) names the first
    // moment after the gap, as cron and systemd's timers take it; Qt would
    // make it invalid.
    static QDateTime localMoment(const QDate& date, const QTime& time);
    // The last date a target may have: the date picker's last day. Later
    // moments are refused rather than clamped by the picker.
    static QDate lastDate() { return QDate(9999, 12, 31); }
    static QDateTime lastMoment() { return localMoment(lastDate(), QTime(23, 59, 59)); }

    // encode() for the many times of one pass (the notebook's reminder
    // lists): the local time zone is asked once for each day rather than
    // for each time, and a day whose clocks do not change needs no more.
    // Gives what encode() gives; a zone changed during the pass shows in the
    // next one.
    class Encoder {
    public:
        DateTimeValue encode(const QDate& date, int hour, int minute, int second, int msec = 0);

    private:
        bool plainDay(const QDate& date);
        QHash<qint64, bool> m_plainDays; // by Julian day
        std::optional<QTimeZone> m_zone;
    };

    QDateTime toQDateTime() const;
    QDate date() const;
    QTime time() const;
    constexpr double days() const { return m_days; }

    // The moment `minutes` later (earlier when negative), to the millisecond:
    // the very value encode() gives that moment.
    DateTimeValue addMinutes(int minutes) const;

    friend constexpr auto operator<=>(DateTimeValue a, DateTimeValue b) = default;

private:
    double m_days = 0.0;
};
