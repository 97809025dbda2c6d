// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Every fake service, the clock at `now` on the tests' day, 2026-12-12: what
// the rigs that run the program's rules, or its windows, over fakes share.
struct FakeDay {
    static QDate today() { return QDate(2026, 12, 12); }

    explicit FakeDay(QTime now = QTime(12, 0, 0)) { at(now); }
    void at(QTime t, QDate d = today()) { at(QDateTime(d, t)); }
    void at(const QDateTime& t) { fake.clock.set(t); }
    // Runs the posted notifications, and those they post, to the end.
    void deliver() {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::sendPostedEvents();
    }
    // An empty file at `name` in AppDir, its folder made (the fake device
    // plays anything).
    QString existingFile(const QString& name) {
        const QString path = fake.file(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create %s", qPrintable(path));
        return path;
    }

    FakePlatform fake;
};
