// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PowerOffRequest.h"

#include "core/Texts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/PowerRefusal.h"

#include <QCoreApplication>
#include <QPointer>
#include <utility>

namespace {
// A power-off that a lock blocks asks again this often.
constexpr qint64 kRecheckMs = 10 * 1000;

// The locks that block a power-off; none when they could not be listed.
QList<Inhibitor> blockersOf(const std::optional<QList<Inhibitor>>& locks) {
    // The program's own process id goes to PowerRefusal::blockers with the list; a list that could
    // not be had gives no blockers, which ShutdownSchedule takes as leave to power off.
    return locks ? PowerRefusal::blockers(*locks, quint32(QCoreApplication::applicationPid()))
                 : QList<Inhibitor>();
}
} // namespace

PowerOffRequest::PowerOffRequest(const Platform& platform, QObject* parent)
    : QObject(parent), m_platform(platform) {
    // The handler acts only while a power-off waits on blockers; clearing the next look lets
    // lookForLocks list at once instead of waiting out the ten seconds.
    m_platform.power.setInhibitorsChangedHandler([this] {
        if (m_blockers.isEmpty())
            return;
        lookAgainNow();
        ErrorReport::run(m_platform.dialogs, [this] { lookForLocks(m_platform.clock.now()); });
    });
}

PowerOffRequest::~PowerOffRequest() {
    // Cleared so the platform never calls a handler that captured a destroyed `this`.
    m_platform.power.setInhibitorsChangedHandler({});
}

void PowerOffRequest::endRun() {
    // Every pending callback captured the old count, so its `run != m_run` check now drops it.
    ++m_run;
}

void PowerOffRequest::checkPermission() {
    // Cleared first so a permission from an earlier run cannot make sendPowerOff interactive.
    m_startPermission.reset();
    const int run = m_run;
    QPointer<PowerOffRequest> self(this);
    m_platform.power.canPowerOff([self, run](const PowerPermission& permission) {
        if (!self || run != self->m_run)
            return;
        self->m_startPermission = permission;
        // Only an asked Yes stays quiet; any other answer lists the current locks so the warning
        // can name them.
        if (permission.asked && permission.answer == PowerAnswer::Yes)
            return;
        // Said at once, with whoever blocks a power-off now.
        self->m_platform.power.listInhibitors(
            [self, run, permission](const std::optional<QList<Inhibitor>>& locks) {
                if (!self || run != self->m_run)
                    return;
                self->m_platform.dialogs.notice(
                    PowerRefusal::startWarning(permission, blockersOf(locks)));
            });
    });
}

void PowerOffRequest::lookForLocks(const QDateTime& now) {
    // One listing at a time: a second call while a list is on its way does nothing.
    if (m_looking)
        return;
    // While waiting, a look happens at most once per kRecheckMs: after waitFor at 12:00:00, a look
    // at 12:00:05 returns here and one at 12:00:10 goes ahead. With no blockers every call looks.
    if (!m_blockers.isEmpty() && m_nextLook.isValid() && now < m_nextLook)
        return;
    m_looking = true;
    const int run = m_run;
    QPointer<PowerOffRequest> self(this);
    m_platform.power.listInhibitors([self, run](const std::optional<QList<Inhibitor>>& locks) {
        // endWait clears m_looking, so a list that arrives after the wait ended is dropped.
        if (!self || run != self->m_run || !self->m_looking)
            return;
        self->m_looking = false;
        Q_EMIT self->locksListed(blockersOf(locks));
    });
}

void PowerOffRequest::waitFor(const QList<Inhibitor>& blockers, const QDateTime& now) {
    // The next look moves on even when the blockers are unchanged.
    m_nextLook = now.addMSecs(kRecheckMs);
    // changed() fires only when the list differs.
    if (m_blockers == blockers)
        return;
    m_blockers = blockers;
    Q_EMIT changed();
}

void PowerOffRequest::endWait() {
    m_looking = false;
    if (m_blockers.isEmpty())
        return;
    m_blockers.clear();
    Q_EMIT changed();
}

void PowerOffRequest::request() {
    // Both questions go out together; reportRefusal collects their answers in whatever order they
    // come.
    askPermissionForTheReport();
    sendPowerOff();
}

void PowerOffRequest::askPermissionForTheReport() {
    m_report = Report();
    QPointer<PowerOffRequest> self(this);
    m_platform.power.canPowerOff([self](const PowerPermission& permission) {
        if (!self)
            return;
        self->m_report.permission = permission;
        // reportRefusal does nothing until the permission, the result and the lock list are all in
        // m_report.
        self->reportRefusal();
    });
}

void PowerOffRequest::sendPowerOff() {
    // A user who must type a password for a power-off may be there to type
    // it; otherwise no prompt waits on the screen.
    const bool interactive = m_startPermission && m_startPermission->asked &&
                             m_startPermission->answer == PowerAnswer::Challenge;
    m_poweringOff = true;
    QPointer<PowerOffRequest> self(this);
    m_platform.power.request(PowerAction::PowerOff, interactive, [self](const PowerResult& result) {
        // A success stores no result, so the report stays incomplete and no notice is shown.
        if (!self || result.ok)
            return;
        self->m_poweringOff = false;
        self->m_report.result = result;
        // Who blocks it, named in the report.
        self->m_platform.power.listInhibitors([self](const std::optional<QList<Inhibitor>>& locks) {
            if (!self)
                return;
            self->m_report.locks = locks;
            self->m_report.locksListed = true;
            self->reportRefusal();
        });
    });
}

void PowerOffRequest::reportRefusal() {
    if (!m_report.permission || !m_report.result || !m_report.locksListed)
        return;
    // Emptying m_report means a later stray answer cannot show the same refusal twice.
    const Report report = std::exchange(m_report, Report());
    const PowerPermission& permission = *report.permission;
    const PowerResult& result = *report.result;
    const QString lineBreak = QStringLiteral("\r\n");
    QString reason = PowerRefusal::reason(result.errorName, permission.answer);
    const QList<Inhibitor> blockers = blockersOf(report.locks);
    if (!blockers.isEmpty())
        reason += lineBreak + Texts::powerBlockedBy() + lineBreak + PowerRefusal::names(blockers);
    reason += lineBreak + lineBreak + Texts::powerDetail().arg(result.error);
    // The system's own word is quoted only when it was actually asked.
    if (permission.asked)
        reason += lineBreak + Texts::systemSaysCanPowerOff().arg(permission.word);
    m_platform.dialogs.notice(Texts::powerOffFailed().arg(reason));
}
