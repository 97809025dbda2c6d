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
#include "platform/PowerRefusal.h"
#include "platform/SecondTimer.h"
#include "popup/TSlidePopUp.h"

#include <QScopeGuard>

ShutdownSchedule::ShutdownSchedule(const Platform& platform, ScheduleControls& controls,
                                   AlarmSequence& alarm, UnsavedWork& unsaved, QObject* parent)
    : QObject(parent),
      Timer1(new SecondTimer(platform.clock, SecondTimer::FirstTick::AfterOneSecond,
                             QStringLiteral("Timer1"), this)),
      SlidePopUp1(new TSlidePopUp(platform.screen, platform.shell, this)), m_platform(platform),
      m_controls(controls), m_alarm(alarm), m_unsaved(unsaved), m_lastMinute(platform.beep),
      m_power(platform) {
    connect(Timer1, &SecondTimer::enabledChanged, this, &ShutdownSchedule::runningChanged);
    connect(&m_power, &PowerOffRequest::changed, this, &ShutdownSchedule::changed);
    connect(&m_power, &PowerOffRequest::locksListed, this,
            [this](const QList<Inhibitor>& blockers) {
                ErrorReport::run(m_platform.dialogs, [&] { locksListed(blockers); });
            });
    m_platform.power.setSleepHandler([this](bool sleeping) {
        if (!sleeping)
            ErrorReport::run(m_platform.dialogs, [this] { resumed(); });
    });
}

ShutdownSchedule::~ShutdownSchedule() {
    m_platform.power.setSleepHandler({});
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
        rearmWarning();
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
    m_lastMinute.runStarted(now);
    if (m_controls.shutdownMode()) {
        m_power.checkPermission();
        // A target already past (a slip of the date picker) gets a minute to
        // be stopped, whatever the warning box says. A box that holds no
        // number is reported by the first tick.
        bool past = false;
        try {
            past = DateTimeValue::fromQDateTime(now) >= targetValue();
        } catch (const AppError&) {
        }
        if (past) {
            m_lastMinute.grant(now, Texts::countdownPast());
            m_lastMinute.show(now, *m_lastMinute.deadline(), m_controls.warningEnabled());
        }
    }
    Q_EMIT changed();
}

void ShutdownSchedule::runStopped() {
    m_power.endRun();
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

    // The repeat setting reaches the player on every tick, in both modes.
    m_alarm.pushRepeat();

    // One moment for the whole tick: two looks at a clock that crosses a
    // second between them could disagree about the target.
    const QDateTime now = m_platform.clock.now();
    const bool woke = m_lastMinute.tickWoke(now);

    if (m_controls.shutdownMode())
        shutdownTick(now, target, woke);
    else
        endLastMinute();
    if (m_controls.alarmMode() && DateTimeValue::fromQDateTime(now) >= target)
        m_alarm.startAlarm([this]() -> std::optional<QString> {
            if (const std::optional<Refusal> refusal = pressAtTarget())
                return refusal->text;
            return std::nullopt;
        });
    Q_EMIT changed();
}

void ShutdownSchedule::shutdownTick(const QDateTime& now, const DateTimeValue& target, bool woke) {
    // Held over changes that could not be saved: only the user goes on.
    if (!m_lastMinute.unsavedFailure().isEmpty())
        return;
    m_lastMinute.followTarget(now, target);
    // A power-off that came due while the machine slept waits a minute for
    // the user who woke it.
    if (woke && m_lastMinute.isDue(now, target)) {
        m_power.endWait();
        m_lastMinute.grant(now, Texts::countdownSlept());
    }
    // A user who asked to be warned never sees the machine go off before the
    // count has run down.
    const bool warning = m_controls.warningEnabled();
    if (warning && m_power.blockers().isEmpty() && m_lastMinute.dueUncounted(now, target))
        m_lastMinute.grant(now, Texts::countdownPast());
    if (!m_lastMinute.deadline() && DateTimeValue::fromQDateTime(now) >= target.addMinutes(-5) &&
        !m_warningShown && warning)
        warn();
    if (m_lastMinute.isDue(now, target)) {
        m_power.lookForLocks(now);
        return;
    }
    m_power.endWait();
    m_lastMinute.count(now, target, warning);
}

void ShutdownSchedule::endLastMinute() {
    m_lastMinute.forget();
    m_power.endWait();
    m_lastMinute.close();
}

void ShutdownSchedule::locksListed(const QList<Inhibitor>& blockers) {
    const QDateTime now = m_platform.clock.now();
    if (!isRunning() || !m_controls.shutdownMode() || !m_lastMinute.isDue(now, targetValue()))
        return;
    if (blockers.isEmpty()) {
        shutDown(now);
        return;
    }
    m_power.waitFor(blockers, now);
    m_lastMinute.showWaiting(now, PowerRefusal::names(blockers));
}

void ShutdownSchedule::shutDown(const QDateTime& now) {
    // Nothing the user has not saved goes down with the machine unless the
    // user says so.
    const UnsavedWork::Outcome saved = m_unsaved.savePending();
    if (!saved.failed.isEmpty()) {
        if (!m_lastMinute.overUnsaved()) {
            qWarning("The power-off waits for the user: changes could not be saved");
            m_power.endWait();
            m_lastMinute.holdForUnsaved(now, saved.failed);
            Q_EMIT changed();
            return;
        }
        qWarning("Powering off as the user chose, over changes that could not be saved");
    }
    // The run ends first: whatever the playlist says, the machine goes off,
    // and a refused press is shown once, after the request.
    const std::optional<Refusal> refusal = pressAtTarget();
    m_power.request();
    if (refusal)
        show(*refusal);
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
    m_lastMinute.powerNow();
    m_power.lookAgainNow();
    m_power.lookForLocks(m_platform.clock.now());
}

void ShutdownSchedule::resumed() {
    m_lastMinute.resumed();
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

std::optional<QDateTime> ShutdownSchedule::postponed(const QDateTime& target, const QDateTime& now,
                                                     int minutes) {
    const QDateTime moved = qMax(target, now).addSecs(qint64(minutes) * 60);
    if (moved > DateTimeValue::lastMoment())
        return std::nullopt;
    return moved;
}

bool ShutdownSchedule::postpone(int minutes) {
    if (!isRunning())
        return false;
    const QDateTime now = m_platform.clock.now();
    // The date picker cannot show it: the target stays where it is.
    const std::optional<QDateTime> moved = postponed(target(), now, minutes);
    if (!moved)
        return false;
    m_controls.setTarget(*moved);
    rearmWarning();
    // Saving is tried again at the new target.
    m_lastMinute.forget();
    m_power.endWait();
    if (m_controls.shutdownMode())
        m_lastMinute.show(now, *moved, m_controls.warningEnabled());
    Q_EMIT changed();
    return true;
}

void ShutdownSchedule::warn() {
    for (int i = 0; i < 3; ++i)
        m_platform.beep.messageBeep();
    m_warningShown = true;
    const QSize client = m_controls.clientSize();
    // Integer division truncates toward zero, also for a narrow window.
    SlidePopUp1->PopupStartX = (client.width() - SlidePopUp1->Width) / 2;
    SlidePopUp1->PopupStartY = (client.height() - SlidePopUp1->Height) / 2;
    SlidePopUp1->Title = Texts::warningTitle();
    SlidePopUp1->Text = Texts::fiveMinutesLeft();
    SlidePopUp1->TimeOut = 5;
    SlidePopUp1->ShowNotification();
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
        const std::optional<QDateTime> deadline = m_lastMinute.deadline();
        facts.at = deadline ? *deadline : target();
    } catch (const AppError&) {
        // A box that holds no number: the tick reports it.
        return facts;
    }
    facts.mode = shutdown ? StatusFacts::Mode::Shutdown : StatusFacts::Mode::Alarm;
    for (const Inhibitor& lock : m_power.blockers()) {
        facts.waitingFor << lock.who;
        facts.waitingWhy << lock.why;
    }
    if (const QString& failed = m_lastMinute.unsavedFailure(); !failed.isEmpty()) {
        facts.waitingFor << Texts::tipUnsavedChanges();
        facts.waitingWhy << failed;
    }
    return facts;
}

QString ShutdownSchedule::statusTip() const {
    return StatusTip::text(statusFacts(), m_platform.clock.now());
}
