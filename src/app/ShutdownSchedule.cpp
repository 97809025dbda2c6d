// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShutdownSchedule.h"

#include "app/UnsavedWork.h"
#include "core/AppError.h"
#include "core/DateText.h"
#include "core/DateTimeValue.h"
#include "core/Texts.h"
#include "music/AlarmSequence.h"
#include "platform/Beep.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Power.h"
#include "platform/PowerRefusal.h"
#include "platform/SecondTimer.h"
#include "popup/TSlidePopUp.h"

#include <QCoreApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace {
// Ticks come every second: a longer silence means the machine slept (or its
// clock jumped).
constexpr qint64 kSleepGapMs = 60 * 1000;
// The last minute, and its beeping last seconds.
constexpr int kCountdownSeconds = 60;
constexpr int kBeepSeconds = 10;
// A power-off that a lock blocks asks again this often.
constexpr qint64 kRecheckMs = 10 * 1000;

qint64 secondsUntil(const QDateTime& now, const QDateTime& at) {
    return (std::max<qint64>(0, now.msecsTo(at)) + 999) / 1000;
}

quint32 ownPid() {
    return quint32(QCoreApplication::applicationPid());
}
} // namespace

ShutdownSchedule::ShutdownSchedule(const Platform& platform, ScheduleControls& controls,
                                   AlarmSequence& alarm, UnsavedWork& unsaved, QObject* parent)
    : QObject(parent),
      Timer1(new SecondTimer(platform.clock, SecondTimer::FirstTick::AfterOneSecond,
                             QStringLiteral("Timer1"), this)),
      SlidePopUp1(new TSlidePopUp(platform.screen, platform.shell, this)), m_platform(platform),
      m_controls(controls), m_alarm(alarm), m_unsaved(unsaved) {
    m_platform.power.setSleepHandler([this](bool sleeping) {
        if (!sleeping)
            ErrorReport::run(m_platform.dialogs, [this] { resumed(); });
    });
    m_platform.power.setInhibitorsChangedHandler([this] {
        if (m_blockers.isEmpty())
            return;
        m_nextCheck = QDateTime();
        ErrorReport::run(m_platform.dialogs, [this] { powerOffWhenFree(); });
    });
}

ShutdownSchedule::~ShutdownSchedule() {
    m_platform.power.setSleepHandler({});
    m_platform.power.setInhibitorsChangedHandler({});
}

bool ShutdownSchedule::isRunning() const {
    return Timer1->isEnabled();
}

int ShutdownSchedule::toInt(const QString& text) const {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(Texts::notAnInteger().arg(text));
    return value;
}

std::optional<ShutdownSchedule::Refusal> ShutdownSchedule::press() {
    if (!m_controls.alarmMode() && !m_controls.shutdownMode())
        return Refusal{Texts::noModeTicked()};
    try {
        if (m_controls.listMode() && !m_alarm.readPlayList())
            return Refusal{Texts::noPlaylist()};
    } catch (const AppError& e) {
        return Refusal{e.message(), true};
    }
    m_alarm.PlayIndex = 0;
    const bool starting = !Timer1->isEnabled();
    // Every run warns before its power-off, also one started again after a
    // warning was given.
    if (starting)
        WarningShown = false;
    Timer1->setEnabled(starting);
    m_controls.showRunning(starting);
    if (starting)
        runStarted();
    else
        runStopped();
    return std::nullopt;
}

void ShutdownSchedule::show(const Refusal& refusal) {
    if (refusal.failure)
        throw AppError(refusal.text);
    m_platform.dialogs.notice(refusal.text);
}

void ShutdownSchedule::startStop() {
    if (const std::optional<Refusal> refusal = press())
        show(*refusal);
}

std::optional<ShutdownSchedule::Refusal> ShutdownSchedule::pressAtTarget() {
    std::optional<Refusal> refusal = press();
    if (isRunning())
        stopRun();
    return refusal;
}

void ShutdownSchedule::stopRun() {
    Timer1->setEnabled(false);
    m_controls.showRunning(false);
    runStopped();
}

void ShutdownSchedule::runStarted() {
    const QDateTime now = m_platform.clock.now();
    m_lastTick = now;
    m_resumed = false;
    if (m_controls.shutdownMode()) {
        checkPermission();
        // A target already past (a slip of the date picker) gets a minute to
        // be stopped, whatever the warning box says. A box that holds no
        // number is reported by the first tick.
        bool past = false;
        try {
            past = DateTimeValue::fromQDateTime(now) >= targetValue();
        } catch (const AppError&) {
        }
        if (past) {
            m_late = Late{now.addSecs(kCountdownSeconds), Texts::countdownPast()};
            showCountdown(m_late->deadline);
        }
    }
    Q_EMIT changed();
}

void ShutdownSchedule::runStopped() {
    ++m_run;
    endLastMinute();
    Q_EMIT changed();
}

void ShutdownSchedule::tick(DateSeparator& dates) {
    // A tick that comes while an earlier one waits in a message box does
    // nothing, so one failure at the target shows one box, not one a second.
    if (m_inTick)
        return;
    m_inTick = true;
    const auto tickDone = qScopeGuard([this] { m_inTick = false; });

    dates.set(u'-');
    const DateTimeValue target = targetValue();
    auto now = [this] { return DateTimeValue::fromQDateTime(m_platform.clock.now()); };

    // The repeat setting reaches the player on every tick, in both modes.
    m_alarm.pushRepeat();

    const QDateTime tickTime = m_platform.clock.now();
    const bool woke = std::exchange(m_resumed, false) ||
                      (m_lastTick.isValid() && m_lastTick.msecsTo(tickTime) > kSleepGapMs);
    m_lastTick = tickTime;

    if (m_controls.shutdownMode())
        shutdownTick(target, woke);
    else
        endLastMinute();
    if (m_controls.alarmMode() && now() >= target)
        m_alarm.startAlarm([this]() -> std::optional<QString> {
            if (const std::optional<Refusal> refusal = pressAtTarget())
                return refusal->text;
            return std::nullopt;
        });
    Q_EMIT changed();
}

bool ShutdownSchedule::isDue(const DateTimeValue& target) const {
    if (m_powerNow)
        return true;
    const QDateTime now = m_platform.clock.now();
    return m_late ? now >= m_late->deadline : DateTimeValue::fromQDateTime(now) >= target;
}

void ShutdownSchedule::shutdownTick(const DateTimeValue& target, bool woke) {
    // Held over changes that could not be saved: only the user goes on.
    if (!m_unsavedFailure.isEmpty())
        return;
    auto now = [this] { return m_platform.clock.now(); };
    // A target moved into the future is a target again.
    if (m_late && target > DateTimeValue::fromQDateTime(now()))
        m_late.reset();
    // A power-off that came due while the machine slept waits a minute for
    // the user who woke it.
    if (woke && isDue(target)) {
        m_powerNow = false;
        endWait();
        m_late = Late{now().addSecs(kCountdownSeconds), Texts::countdownSlept()};
    }
    // A user who asked to be warned never sees the machine go off before the
    // count has run down: a target that came due with the count not shown,
    // or not in its last seconds (a slip of the date picker), gets its
    // minute.
    const bool counted = m_face && m_face->waitingFor.isEmpty() && m_face->seconds <= kBeepSeconds;
    if (!m_late && !m_powerNow && m_blockers.isEmpty() && m_controls.warningEnabled() &&
        isDue(target) && !counted)
        m_late = Late{now().addSecs(kCountdownSeconds), Texts::countdownPast()};
    if (!m_late && DateTimeValue::fromQDateTime(now()) >= target.addMinutes(-5) && !WarningShown &&
        m_controls.warningEnabled())
        warn();
    if (isDue(target)) {
        powerOffWhenFree();
        return;
    }
    endWait();
    showCountdown(m_late ? m_late->deadline : target.toQDateTime());
    if (m_face && m_face->seconds <= kBeepSeconds)
        m_platform.beep.messageBeep();
}

void ShutdownSchedule::showCountdown(const QDateTime& at) {
    const qint64 seconds = secondsUntil(m_platform.clock.now(), at);
    if (!m_late && (!m_controls.warningEnabled() || seconds > kCountdownSeconds)) {
        closeCountdown();
        return;
    }
    showFace(CountdownFace{seconds, at, m_late ? m_late->reason : QString(), QString(), QString()});
}

void ShutdownSchedule::showFace(const CountdownFace& face) {
    if (m_face == face)
        return;
    m_face = face;
    if (m_view)
        m_view->showFace(face);
}

void ShutdownSchedule::closeCountdown() {
    if (!m_face)
        return;
    m_face.reset();
    if (m_view)
        m_view->closeFace();
}

void ShutdownSchedule::endLastMinute() {
    m_late.reset();
    m_powerNow = false;
    m_unsavedFailure.clear();
    m_overUnsaved = false;
    endWait();
    closeCountdown();
}

void ShutdownSchedule::endWait() {
    m_checking = false;
    if (m_blockers.isEmpty())
        return;
    m_blockers.clear();
    Q_EMIT changed();
}

void ShutdownSchedule::powerOffWhenFree() {
    if (m_checking)
        return;
    const QDateTime now = m_platform.clock.now();
    if (!m_blockers.isEmpty() && m_nextCheck.isValid() && now < m_nextCheck)
        return;
    m_checking = true;
    const int run = m_run;
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.listInhibitors([self, run](const std::optional<QList<Inhibitor>>& locks) {
        if (!self)
            return;
        ErrorReport::run(self->m_platform.dialogs, [&] { self->locksListed(run, locks); });
    });
}

void ShutdownSchedule::locksListed(int run, const std::optional<QList<Inhibitor>>& locks) {
    if (run != m_run || !m_checking)
        return;
    m_checking = false;
    if (!isRunning() || !m_controls.shutdownMode() || !isDue(targetValue()))
        return;
    // When the locks cannot be listed, the system itself decides.
    const QList<Inhibitor> blockers =
        locks ? PowerRefusal::blockers(*locks, ownPid()) : QList<Inhibitor>();
    if (blockers.isEmpty()) {
        shutDown();
        return;
    }
    m_nextCheck = m_platform.clock.now().addMSecs(kRecheckMs);
    if (m_blockers != blockers) {
        m_blockers = blockers;
        Q_EMIT changed();
    }
    const QDateTime at = m_face ? m_face->at : m_platform.clock.now();
    showFace(CountdownFace{0, at, m_late ? m_late->reason : QString(),
                           PowerRefusal::names(blockers), QString()});
}

void ShutdownSchedule::shutDown() {
    // Nothing the user has not saved goes down with the machine unless the
    // user says so.
    const UnsavedWork::Outcome saved = m_unsaved.savePending();
    if (!saved.failed.isEmpty()) {
        if (!m_overUnsaved) {
            holdForUnsaved(saved.failed);
            return;
        }
        qWarning("Powering off as the user chose, over changes that could not be saved");
    }
    // The run ends first: whatever the playlist says, the machine goes off,
    // and a refused press is shown once, after the request.
    const std::optional<Refusal> refusal = pressAtTarget();
    adjustToken();
    powerOff();
    if (refusal)
        show(*refusal);
}

void ShutdownSchedule::holdForUnsaved(const QString& failed) {
    qWarning("The power-off waits for the user: changes could not be saved");
    m_powerNow = false;
    endWait();
    m_unsavedFailure = failed;
    const QDateTime at = m_face ? m_face->at : m_platform.clock.now();
    showFace(CountdownFace{0, at, Texts::countdownUnsaved(), QString(), failed});
    Q_EMIT changed();
}

void ShutdownSchedule::cancelShutdown() {
    if (!isRunning())
        return;
    const std::optional<Refusal> refusal = press();
    // A cancel always cancels; a press the window refused says why.
    if (isRunning())
        stopRun();
    if (refusal)
        show(*refusal);
}

void ShutdownSchedule::powerOffNow() {
    if (!isRunning() || !m_controls.shutdownMode())
        return;
    if (!m_unsavedFailure.isEmpty()) {
        m_unsavedFailure.clear();
        m_overUnsaved = true;
    }
    m_powerNow = true;
    m_nextCheck = QDateTime();
    powerOffWhenFree();
}

void ShutdownSchedule::resumed() {
    m_resumed = true;
    if (isRunning())
        Q_EMIT tickWanted();
}

DateTimeValue ShutdownSchedule::targetValue() const {
    const QDate date = m_controls.targetDate();
    const int hour = toInt(m_controls.hourText());
    const int minute = toInt(m_controls.minuteText());
    const int second = toInt(m_controls.secondText());
    return DateTimeValue::encode(date, hour, minute, second, 0);
}

QDateTime ShutdownSchedule::target() const {
    return targetValue().toQDateTime();
}

bool ShutdownSchedule::postpone(int minutes) {
    if (!isRunning())
        return false;
    const QDateTime now = m_platform.clock.now();
    const QDateTime from = qMax(target(), now);
    const QDateTime moved = from.addSecs(qint64(minutes) * 60);
    // The date picker cannot show it: the target stays where it is.
    if (moved > DateTimeValue::lastMoment())
        return false;
    m_controls.setTarget(moved);
    WarningShown = false;
    m_late.reset();
    m_powerNow = false;
    // Saving is tried again at the new target.
    m_unsavedFailure.clear();
    m_overUnsaved = false;
    endWait();
    if (m_controls.shutdownMode())
        showCountdown(moved);
    Q_EMIT changed();
    return true;
}

void ShutdownSchedule::warn() {
    for (int i = 0; i < 3; ++i)
        m_platform.beep.messageBeep();
    WarningShown = true;
    const QSize client = m_controls.clientSize();
    // Integer division truncates toward zero, also for a narrow window.
    SlidePopUp1->PopupStartX = (client.width() - SlidePopUp1->Width) / 2;
    SlidePopUp1->PopupStartY = (client.height() - SlidePopUp1->Height) / 2;
    SlidePopUp1->Title = Texts::warningTitle();
    SlidePopUp1->Text = Texts::fiveMinutesLeft();
    SlidePopUp1->TimeOut = 5;
    SlidePopUp1->ShowNotification();
}

void ShutdownSchedule::checkPermission() {
    m_startPermission.reset();
    const int run = m_run;
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.canPowerOff([self, run](const PowerPermission& permission) {
        if (!self || run != self->m_run)
            return;
        self->m_startPermission = permission;
        if (permission.asked && permission.answer == PowerAnswer::Yes)
            return;
        // Said at once, with whoever blocks a power-off now.
        self->m_platform.power.listInhibitors(
            [self, run, permission](const std::optional<QList<Inhibitor>>& locks) {
                if (!self || run != self->m_run)
                    return;
                const QList<Inhibitor> blockers =
                    locks ? PowerRefusal::blockers(*locks, ownPid()) : QList<Inhibitor>();
                self->m_platform.dialogs.notice(PowerRefusal::startWarning(permission, blockers));
            });
    });
}

void ShutdownSchedule::adjustToken() {
    // The system's answer is kept to explain a refusal that may follow.
    m_report.reset();
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.canPowerOff([self](const PowerPermission& permission) {
        if (!self)
            return;
        self->m_report.permission = permission;
        self->reportPowerOffFailure();
    });
}

void ShutdownSchedule::powerOff() {
    // A user who must type a password for a power-off may be there to type
    // it; otherwise no prompt waits on the screen.
    const bool interactive = m_startPermission && m_startPermission->asked &&
                             m_startPermission->answer == PowerAnswer::Challenge;
    m_poweringOff = true;
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.request(PowerAction::PowerOff, interactive, [self](const PowerResult& result) {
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
            self->reportPowerOffFailure();
        });
    });
}

void ShutdownSchedule::reportPowerOffFailure() {
    if (!m_report.permission || !m_report.result || !m_report.locksListed)
        return;
    const PowerPermission permission = *m_report.permission;
    const PowerResult result = *m_report.result;
    const std::optional<QList<Inhibitor>> locks = m_report.locks;
    m_report.reset();
    const QString lineBreak = QStringLiteral("\r\n");
    QString reason = PowerRefusal::reason(result.errorName, permission.answer);
    const QList<Inhibitor> blockers =
        locks ? PowerRefusal::blockers(*locks, ownPid()) : QList<Inhibitor>();
    if (!blockers.isEmpty())
        reason += lineBreak + Texts::powerBlockedBy() + lineBreak + PowerRefusal::names(blockers);
    reason += lineBreak + lineBreak + Texts::powerDetail().arg(result.error);
    if (permission.asked)
        reason += lineBreak + Texts::systemSaysCanPowerOff().arg(permission.word);
    m_platform.dialogs.notice(Texts::powerOffFailed().arg(reason));
}

StatusFacts ShutdownSchedule::statusFacts() const {
    StatusFacts facts;
    if (m_alarm.isPlaying()) {
        const QString file = m_alarm.playingFile();
        facts.playing =
            file.isEmpty() ? Texts::alarmToneName() : file.mid(file.lastIndexOf(u'/') + 1);
    }
    if (!isRunning())
        return facts;
    const bool shutdown = m_controls.shutdownMode();
    if (!shutdown && !m_controls.alarmMode())
        return facts;
    try {
        facts.at = m_late ? m_late->deadline : target();
    } catch (const AppError&) {
        // A box that holds no number: the tick reports it.
        return facts;
    }
    facts.mode = shutdown ? StatusFacts::Mode::Shutdown : StatusFacts::Mode::Alarm;
    for (const Inhibitor& lock : m_blockers) {
        facts.waitingFor << lock.who;
        facts.waitingWhy << lock.why;
    }
    if (!m_unsavedFailure.isEmpty()) {
        facts.waitingFor << Texts::tipUnsavedChanges();
        facts.waitingWhy << m_unsavedFailure;
    }
    return facts;
}

QString ShutdownSchedule::statusTip() const {
    return StatusTip::text(statusFacts(), m_platform.clock.now());
}
