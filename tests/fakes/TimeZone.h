// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <ctime>

// The process's time zone for one test; the one before it afterwards.
struct TimeZone {
    explicit TimeZone(const QByteArray& zone) : old(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZone() {
        qputenv("TZ", old);
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;
    QByteArray old;
};
