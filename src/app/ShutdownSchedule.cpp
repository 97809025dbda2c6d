// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ShutdownSchedule.h"

#include "core/AppError.h"
#include "core/DateText.h"
#include "core/DateTimeValue.h"
#include "core/Texts.h"
#include "music/AlarmSequence.h"
#include "platform/Beep.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Power.h"
#include "platform/SecondTimer.h"
#include "popup/TSlidePopUp.h"

#include <QPointer>
#include <QScopeGuard>

ShutdownSchedule::ShutdownSchedule(const Platform& platform, ScheduleControls& controls,
                                   AlarmSequence& alarm, QObject* parent)
    : QObject(parent),
      Timer1(new SecondTimer(platform.clock, SecondTimer::FirstTick::AfterOneSecond,
                             QStringLiteral("Timer1"), this)),
      SlidePopUp1(new TSlidePopUp(platform.screen, platform.shell, this)), m_platform(platform),
      m_controls(controls), m_alarm(alarm) {}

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

std::optional<ShutdownSchedule::Refusal> ShutdownSchedule::press() {
    if (!m_controls.alarmMode() && !m_controls.shutdownMode())
        return Refusal{Texts::NoModeTicked};
    try {
        if (m_controls.listMode() && !m_alarm.readPlayList())
            return Refusal{Texts::NoPlaylist};
    } catch (const AppError& e) {
        return Refusal{e.message(), true};
    }
    m_alarm.PlayIndex = 0;
    // Every run warns before its power-off, also one started again after a
    // warning was given.
    if (!Timer1->isEnabled())
        WarningShown = false;
    Timer1->setEnabled(!Timer1->isEnabled());
    m_controls.showRunning(Timer1->isEnabled());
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
}

void ShutdownSchedule::tick() {
    // A tick that comes while an earlier one waits in a message box does
    // nothing, so one failure at the target shows one box, not one a second.
    if (m_inTick)
        return;
    m_inTick = true;
    const auto tickDone = qScopeGuard([this] { m_inTick = false; });

    DateText::setSeparator(u'-');
    const DateTimeValue target = targetValue();
    auto now = [this] { return DateTimeValue::fromQDateTime(m_platform.clock.now()); };

    // The repeat setting reaches the player on every tick, in both modes.
    m_alarm.pushRepeat();

    if (m_controls.shutdownMode()) {
        // A target already past gives the warning and the power-off in the
        // same tick, the warning first.
        if (now() >= target.addMinutes(-5) && !WarningShown && m_controls.warningEnabled())
            warn();
        if (now() >= target) {
            // Whatever the playlist says, the machine goes off: the refusal
            // is shown once, after the request.
            const std::optional<Refusal> refusal = pressAtTarget();
            adjustToken();
            powerOff();
            if (refusal)
                show(*refusal);
        }
    }
    if (m_controls.alarmMode() && now() >= target)
        m_alarm.startAlarm([this]() -> std::optional<QString> {
            if (const std::optional<Refusal> refusal = pressAtTarget())
                return refusal->text;
            return std::nullopt;
        });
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
    m_controls.setTarget(from.addSecs(qint64(minutes) * 60));
    WarningShown = false;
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
    SlidePopUp1->Title = Texts::WarningTitle;
    SlidePopUp1->Text = Texts::WarningText;
    SlidePopUp1->TimeOut = 5;
    SlidePopUp1->ShowNotification();
}

void ShutdownSchedule::adjustToken() {
    // The system's answer is kept to explain a refusal that may follow.
    m_permission.reset();
    m_powerOffError.reset();
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.canPowerOff([self](const PowerPermission& permission) {
        if (!self)
            return;
        self->m_permission = permission;
        if (self->m_powerOffError)
            self->reportPowerOffFailure();
    });
}

void ShutdownSchedule::powerOff() {
    QPointer<ShutdownSchedule> self(this);
    m_platform.power.request(PowerAction::PowerOff, false, [self](const PowerResult& result) {
        if (!self || result.ok)
            return;
        self->m_powerOffError = result.error;
        if (self->m_permission)
            self->reportPowerOffFailure();
    });
}

void ShutdownSchedule::reportPowerOffFailure() {
    QString reason = *m_powerOffError;
    if (m_permission->asked)
        reason += QStringLiteral("\r\n") + Texts::PowerOffCanPowerOff.arg(m_permission->answer);
    m_powerOffError.reset();
    m_platform.dialogs.notice(Texts::PowerOffFailed.arg(reason));
}
