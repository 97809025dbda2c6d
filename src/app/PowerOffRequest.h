// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "platform/Power.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <optional>

// The schedule's power-off as the system sees it, in three conversations
// that answer later: at a run's start, whether the system would power off
// at all, said at once when it would not; at the target, the programs whose
// block locks it waits for, never overriding them; then the forced power-off
// itself, and the report of a refusal with what the system says about it.
// Answers that come for a run that has ended are dropped.
class PowerOffRequest : public QObject {
    Q_OBJECT
public:
    explicit PowerOffRequest(const Platform& platform, QObject* parent = nullptr);
    ~PowerOffRequest() override;

    // The run ended: what is still on its way for it is dropped.
    void endRun();
    // At the start of a shutdown run: warns when the system will not simply
    // power off at the target.
    void checkPermission();

    // Lists the locks, unless a list is on its way or, while the power-off
    // waits, the next look is not due at `now`; the list comes as
    // locksListed().
    void lookForLocks(const QDateTime& now);
    // The next look goes at once.
    void lookAgainNow() { m_nextLook = QDateTime(); }
    // The due power-off waits for `blockers`; looked at again ten seconds
    // after `now`, or when the system says the locks changed.
    void waitFor(const QList<Inhibitor>& blockers, const QDateTime& now);
    // Ends the wait and drops a list on its way.
    void endWait();
    // The locks the due power-off waits for.
    const QList<Inhibitor>& blockers() const { return m_blockers; }

    // The forced power-off; a refusal is reported. A user who had to give a
    // password at the start is asked again.
    void request();
    // The program itself asked for a power-off, and it has not failed.
    bool poweringOff() const { return m_poweringOff; }

Q_SIGNALS:
    // The locks that block a power-off, listed for the current run; none
    // when they could not be listed: then the system itself decides.
    void locksListed(const QList<Inhibitor>& blockers);
    // What the power-off waits for changed.
    void changed();

private:
    // What a refused power-off is reported with, in whichever order the
    // system's answers come.
    struct Report {
        std::optional<PowerPermission> permission;
        std::optional<PowerResult> result;
        bool locksListed = false;
        // Empty when they could not be listed.
        std::optional<QList<Inhibitor>> locks;
    };

    // Asks the system whether it would power off; the answer is kept to
    // explain a refusal that may follow.
    void askPermissionForTheReport();
    void sendPowerOff();
    void reportRefusal();

    const Platform m_platform;
    // Counts the runs, so that an answer for an earlier run is dropped.
    int m_run = 0;
    // What CanPowerOff answered at the run's start.
    std::optional<PowerPermission> m_startPermission;
    // A list of the locks is on its way.
    bool m_looking = false;
    QList<Inhibitor> m_blockers;
    QDateTime m_nextLook;
    bool m_poweringOff = false;
    Report m_report;
};
