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
class UnsavedWork : public QObject {
    Q_OBJECT
public:
    // `log` is the file that carries the news to the next start.
    UnsavedWork(Clock& clock, Dialogs& dialogs, QString log, QObject* parent = nullptr);

    void add(PendingChanges& part);

    struct Outcome {
        // What was saved, a line each.
        QString saved;
        // What could not be saved and why, a line each; empty when all was.
        QString failed;
    };
    // Saves what every part holds pending. A failure is the caller's to tell:
    // nothing may end the session over work that could not be saved unless
    // the user says so.
    Outcome savePending();

    // At start: tells what an earlier run saved before it ended, once.
    void tellWhatWasSaved();

private:
    Clock& m_clock;
    Dialogs& m_dialogs;
    const QString m_log;
    QList<PendingChanges*> m_parts;
};
