// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PendingChanges.h"

#include <QList>
#include <QObject>
#include <QString>

class Clock;
class Dialogs;

// Every part of the program that may hold changes the user has not saved
// (the notebook, the playlist editor), saved in one go before the program
// switches the machine off or ends the session itself. What was saved is
// written to a log beside the user's files, and the next start tells the
// user.
class UnsavedWork : public QObject, public PendingChanges {
    Q_OBJECT
public:
    // `log` is the file that carries the news to the next start.
    UnsavedWork(Clock& clock, Dialogs& dialogs, QString log, QObject* parent = nullptr);

    void add(PendingChanges& part);

    // Saves what every part holds pending and returns what was saved. Never
    // fails: a part that cannot be saved is told of from the event loop, once
    // the caller has gone on, so that no box holds up the power-off that
    // follows.
    QString savePending() override;

    // At start: tells what an earlier run saved before it ended, once.
    void tellWhatWasSaved();

private:
    Clock& m_clock;
    Dialogs& m_dialogs;
    const QString m_log;
    QList<PendingChanges*> m_parts;
};
