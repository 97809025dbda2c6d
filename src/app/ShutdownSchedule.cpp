#include "app/ShutdownSchedule.h"

#include "core/AppError.h"
#include "core/DateText.h"
#include "core/DateTimeValue.h"
#include "core/Texts.h"
#include "music/AlarmSequence.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Power.h"
#include "platform/SecondTimer.h"

#include <QPointer>
#include <QScopeGuard>

ShutdownSchedule::ShutdownSchedule(const Platform& platform, ScheduleControls& controls,
                                   AlarmSequence& alarm, QObject* parent)
    : QObject(parent),
      Timer1(new SecondTimer(platform.clock, SecondTimer::FirstTick::AfterOneSecond,
                             QStringLiteral("Timer1"), this)),
      m_platform(platform), m_controls(controls), m_alarm(alarm) {
    // Pressed from code at the alarm's target. A press refused by an
    // unreadable playlist has said so once; the run ends here rather than
    // failing again at every tick.
    m_alarm.pressStartStop = [this] {
        startStop();
        if (!isRunning())
            return true;
        stopRun();
        return false;
    };
}

bool ShutdownSchedule::isRunning() const {
    return Timer1->isEnabled();
}

int ShutdownSchedule::toInt(const QString& text) const {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw AppError(Texts::NotAnInteger.arg(text));
    return value;
}

void ShutdownSchedule::startStop() {
    if (!m_controls.alarmMode() && !m_controls.shutdownMode()) {
        m_platform.dialogs.notice(Texts::NoModeTicked);
        return;
    }
    if (m_controls.listMode() && !m_alarm.readPlayList()) {
        m_platform.dialogs.notice(Texts::NoPlaylist);
        return;
    }
    m_alarm.PlayIndex = 0;
    Timer1->setEnabled(!Timer1->isEnabled());
    m_controls.showRunning(Timer1->isEnabled());
}

void ShutdownSchedule::stopRun() {
    Timer1->setEnabled(false);
    m_controls.showRunning(false);
}

void ShutdownSchedule::tick() {
    // A tick that comes while an earlier one waits in a message box does
    // nothing, so one failure at the target shows one box, not one a second.
    if (m_inTick)
        return;
    m_inTick = true;
    const auto tickDone = qScopeGuard([this] { m_inTick = false; });

    DateText::setSeparator(u'-');
    const QDate date = m_controls.targetDate();
    const int hour = toInt(m_controls.hourText());
    const int minute = toInt(m_controls.minuteText());
    const int second = toInt(m_controls.secondText());
    const DateTimeValue target = DateTimeValue::encode(date, hour, minute, second, 0);
    auto now = [this] { return DateTimeValue::fromQDateTime(m_platform.clock.now()); };

    // The repeat setting reaches the player on every tick, in both modes.
    m_alarm.pushRepeat();

    if (m_controls.shutdownMode()) {
        // The five-minute warning, when there is one, comes here, before the
        // power-off test of the same tick.
        if (now() >= target) {
            // Pressed from code: a failure in the press ends this tick too.
            startStop();
            // Refused by an unreadable playlist, the press has said so once;
            // the power-off is asked for all the same, once per start.
            if (isRunning())
                stopRun();
            adjustToken();
            powerOff();
        }
    }
    if (m_controls.alarmMode() && now() >= target)
        m_alarm.startAlarm();
}

void ShutdownSchedule::adjustToken() {
    // The system's answer is kept to explain a refusal that may follow.
    m_canPowerOffAnswer.clear();
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.canPowerOff([self](const QString& answer) {
        if (self)
            self->m_canPowerOffAnswer = answer;
    });
}

void ShutdownSchedule::powerOff() {
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.request(PowerAction::PowerOff, false, [self](const PowerResult& result) {
        if (self && !result.ok)
            self->reportPowerOffFailure(result.error);
    });
}

void ShutdownSchedule::reportPowerOffFailure(const QString& error) {
    QString reason = error;
    if (!m_canPowerOffAnswer.isEmpty() && m_canPowerOffAnswer != error)
        reason += QStringLiteral("\r\n") + Texts::PowerOffCanPowerOff.arg(m_canPowerOffAnswer);
    m_platform.dialogs.notice(Texts::PowerOffFailed.arg(reason));
}
