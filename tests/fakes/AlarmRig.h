// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeControls.h"
#include "FakeDay.h"
#include "music/AlarmSequence.h"
#include "music/PlaylistFile.h"
#include "music/TMediaPlayer.h"
#include "platform/ErrorReport.h"

#include <QDir>
#include <QFileInfo>

// The alarm over fake services and controls, its music files in
// AppDir/music, the clock at noon on 2026-12-12. Operations run through the
// error report, as the window's handlers do.
struct AlarmRig : FakeDay {
    explicit AlarmRig(QTime now = QTime(12, 0, 0)) : FakeDay(now) {
        QDir(fake.dir.path()).mkdir(QStringLiteral("music"));
        alarm.MediaPlayer1->OnNotify = [this] { run(&AlarmSequence::playerNotified); };
    }
    // The alarm at its target, its press of Start/Stop counted.
    void startAlarm() {
        run([this] {
            alarm.startAlarm([this]() -> std::optional<QString> {
                ++presses;
                return std::nullopt;
            });
        });
    }

    void run(void (AlarmSequence::*operation)()) {
        ErrorReport::run(fake.dialogs, [this, operation] { (alarm.*operation)(); });
    }
    void run(const std::function<void()>& operation) { ErrorReport::run(fake.dialogs, operation); }
    // An existing music file (the fake device plays anything).
    QString music(const QString& name) { return existingFile(QStringLiteral("music/") + name); }
    QString missing(const QString& name) const {
        return fake.file(QStringLiteral("music/") + name);
    }
    QString playlistPath() const { return fake.file(QStringLiteral("Mlist.txt")); }
    void playlist(const QStringList& entries) { PlaylistFile::write(playlistPath(), entries); }
    void chooseFile(const QString& path) {
        fake.dialogs.chosenFiles = {path};
        run(&AlarmSequence::chooseFile);
        deliver();
    }
    // The playing file runs to its end; one second has passed.
    void finish() {
        fake.clock.advanceMs(1000);
        fake.media.finish();
        deliver();
    }
    // The names of the files the device opened, in order.
    QStringList opened() const {
        QStringList names;
        for (const QString& call : fake.media.calls)
            if (call.startsWith(u"open "))
                names << QFileInfo(call.mid(5)).fileName();
        return names;
    }
    int plays() const { return int(fake.media.calls.count(QStringLiteral("play"))); }
    MediaDevice::Mode mode() const { return fake.media.current.mode; }

    FakeControls controls;
    AlarmSequence alarm{fake.platform(), controls};
    int presses = 0;
};
