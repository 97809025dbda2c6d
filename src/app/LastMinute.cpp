// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LastMinute.h"

#include "core/Texts.h"
#include "platform/Beep.h"

#include <algorithm>
#include <utility>

namespace {
// Ticks come every second: a longer silence means the machine slept (or its
// clock jumped).
constexpr qint64 kSleepGapMs = 60 * 1000;
// The last minute, and its beeping last seconds.
constexpr int kCountdownSeconds = 60;
constexpr int kBeepSeconds = 10;

qint64 secondsUntil(const QDateTime& now, const QDateTime& at) {
    // Rounds up to whole seconds: 59.001 s left shows 60, 0.4 s shows 1, and a passed moment shows
    // 0.
    return (std::max<qint64>(0, now.msecsTo(at)) + 999) / 1000;
}
} // namespace

LastMinute::LastMinute(Beep& beep) : m_beep(beep) {}

void LastMinute::runStarted(const QDateTime& now) {
    // The gap check measures from the run's start, and a resume reported before it is dropped.
    m_lastTick = now;
    m_resumed = false;
}

bool LastMinute::tickWoke(const QDateTime& now) {
    // std::exchange clears the resume flag, so one resume report wakes exactly one tick.
    const bool woke = std::exchange(m_resumed, false) ||
                      (m_lastTick.isValid() && m_lastTick.msecsTo(now) > kSleepGapMs);
    m_lastTick = now;
    return woke;
}

void LastMinute::grant(const QDateTime& now, const QString& reason) {
    m_powerNow = false;
    // Granting also drops "立即關機": the count runs a full 60 seconds from `now`.
    m_late = Late{now.addSecs(kCountdownSeconds), reason};
}

std::optional<QDateTime> LastMinute::deadline() const {
    if (!m_late)
        return std::nullopt;
    return m_late->deadline;
}

void LastMinute::followTarget(const QDateTime& now, const DateTimeValue& target) {
    // Only a target moved past `now` ends the granted minute; a target still in the past keeps it.
    if (m_late && target > DateTimeValue::fromQDateTime(now))
        m_late.reset();
}

bool LastMinute::isDue(const QDateTime& now, const DateTimeValue& target) const {
    if (m_powerNow)
        return true;
    // While a minute is granted, its end stands in for the target.
    return m_late ? now >= m_late->deadline : DateTimeValue::fromQDateTime(now) >= target;
}

bool LastMinute::dueUncounted(const QDateTime& now, const DateTimeValue& target) const {
    // The count has reached its beeping last ten seconds, showing a countdown rather than a wait
    // for programs.
    const bool counted = m_face && m_face->waitingFor.isEmpty() && m_face->seconds <= kBeepSeconds;
    return !m_late && !m_powerNow && isDue(now, target) && !counted;
}

void LastMinute::show(const QDateTime& now, const QDateTime& at, bool warningEnabled) {
    const qint64 seconds = secondsUntil(now, at);
    // A granted minute shows whatever the warning box says; otherwise the window closes when the
    // box is unticked or more than 60 seconds remain.
    if (!m_late && (!warningEnabled || seconds > kCountdownSeconds)) {
        close();
        return;
    }
    showFace(CountdownFace{seconds, at, m_late ? m_late->reason : QString(), QString(), QString()});
}

void LastMinute::count(const QDateTime& now, const DateTimeValue& target, bool warningEnabled) {
    show(now, m_late ? m_late->deadline : target.toQDateTime(), warningEnabled);
    // The beep follows the shown face, so a closed count never beeps.
    if (m_face && m_face->seconds <= kBeepSeconds)
        m_beep.messageBeep();
}

QDateTime LastMinute::shownAt(const QDateTime& now) const {
    return m_face ? m_face->at : now;
}

void LastMinute::showWaiting(const QDateTime& now, const QString& names) {
    showFace(CountdownFace{0, shownAt(now), m_late ? m_late->reason : QString(), names, QString()});
}

void LastMinute::holdForUnsaved(const QDateTime& now, const QString& failed) {
    m_powerNow = false;
    m_unsavedFailure = failed;
    showFace(CountdownFace{0, shownAt(now), Texts::countdownUnsaved(), QString(), failed});
}

void LastMinute::powerNow() {
    // Powering off while changes could not be saved ends the wait and records that choice.
    if (!m_unsavedFailure.isEmpty()) {
        m_unsavedFailure.clear();
        m_overUnsaved = true;
    }
    m_powerNow = true;
}

void LastMinute::forget() {
    m_late.reset();
    m_powerNow = false;
    m_unsavedFailure.clear();
    m_overUnsaved = false;
}

void LastMinute::showFace(const CountdownFace& face) {
    // An unchanged face is not sent again, so the view sees only changes.
    if (m_face == face)
        return;
    m_face = face;
    if (m_view)
        m_view->showFace(face);
}

void LastMinute::close() {
    // Closing twice tells the view only once.
    if (!m_face)
        return;
    m_face.reset();
    if (m_view)
        m_view->closeFace();
}
