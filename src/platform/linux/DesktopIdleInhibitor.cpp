// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopIdleInhibitor.h"

#include "LogindManagerProxy.h"
#include "PortalInhibitProxy.h"
#include "platform/Logging.h"
#include "platform/linux/Logind.h"
#include "platform/linux/PortalRequest.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <iterator>
#include <utility>

namespace {
// The portal's flag for the session going idle.
constexpr uint kIdle = 8;
// A portal or desktop that does not answer in this time is taken as none.
constexpr int kAnswerMs = 5000;
// GNOME's flag for the session being marked idle.
constexpr uint kGnomeIdle = 8;

// The desktops' own idle locks, in the order they are asked.
struct DesktopLock {
    // The state reported in held() once this lock has been taken.
    DesktopIdleInhibitor::Held held;
    const char* service;
    const char* path;
    const char* inhibit;
    const char* uninhibit;
};
// askDesktop walks this list by index and m_desktopLock stores that index, so the order is the
// order of asking and the key for giving the lock back.
constexpr DesktopLock kDesktopLocks[] = {
    {DesktopIdleInhibitor::Held::ScreenSaver, "org.freedesktop.ScreenSaver",
     "/org/freedesktop/ScreenSaver", "Inhibit", "UnInhibit"},
    {DesktopIdleInhibitor::Held::SessionManager, "org.gnome.SessionManager",
     "/org/gnome/SessionManager", "Inhibit", "Uninhibit"},
};
constexpr int kDesktopLockCount = int(std::size(kDesktopLocks));

// The service's name doubles as its interface's.
QDBusMessage desktopCall(const DesktopLock& lock, const char* method) {
    const QString service = QString::fromLatin1(lock.service);
    return QDBusMessage::createMethodCall(service, QString::fromLatin1(lock.path), service,
                                          QString::fromLatin1(method));
}

// Sent without waiting for an answer; used on release and for locks that arrive for a round that
// has already ended.
void giveBack(const QDBusConnection& bus, int index, uint cookie) {
    QDBusMessage call = desktopCall(kDesktopLocks[index], kDesktopLocks[index].uninhibit);
    call << cookie;
    bus.send(call);
}
} // namespace

DesktopIdleInhibitor::DesktopIdleInhibitor(const QDBusConnection& session,
                                           const QDBusConnection& system, QString who,
                                           QObject* parent)
    : QObject(parent), m_session(session), m_system(system), m_who(std::move(who)),
      m_portal(
          new PortalInhibitProxy(PortalRequest::kService, PortalRequest::kPath, session, this)),
      m_logind(new LogindManagerProxy(Logind::kService, Logind::kPath, system, this)) {}

DesktopIdleInhibitor::~DesktopIdleInhibitor() {
    release();
}

// Releasing first gives back any earlier lock and starts a new round, so a second hold never
// leaves two locks held.
void DesktopIdleInhibitor::hold(const QString& reason) {
    release();
    m_reason = reason;
    m_held = Held::Asking;
    askPortal();
}

// Bumping the round first makes every answer still owed count as stale; resetting m_desktopLock
// before the send keeps a second release from giving the cookie back twice.
void DesktopIdleInhibitor::release() {
    ++m_round;
    dropRequest();
    m_lock = QDBusUnixFileDescriptor();
    if (m_desktopLock >= 0)
        giveBack(m_session, std::exchange(m_desktopLock, -1), m_cookie);
    m_held = Held::Nothing;
}

void DesktopIdleInhibitor::dropRequest() {
    if (!m_request)
        return;
    // Disconnecting before closing keeps any signal the closing request emits from reaching the
    // handlers and starting the desktop chain again.
    disconnect(m_request, nullptr, this, nullptr);
    std::exchange(m_request, nullptr)->close();
}

void DesktopIdleInhibitor::askPortal() {
    // No bus: a pending call would never finish.
    if (!m_session.isConnected()) {
        qCWarning(lcIdle, "No session bus for the portal's idle lock: asking logind");
        askLogind();
        return;
    }
    // The round number makes each request's token distinct: the third round asks with
    // "timed_shutdown_3".
    m_request =
        new PortalRequest(m_session, QStringLiteral("timed_shutdown_%1").arg(m_round), this);
    // The lock counts as the portal's from here; a refusal that comes later arrives through
    // responded and moves on to the desktop.
    connect(m_request, &PortalRequest::named, this, [this] {
        m_held = Held::Portal;
        qCInfo(lcIdle, "The idle lock is held by the portal");
    });
    connect(m_request, &PortalRequest::failed, this, [this](const QDBusError& error) {
        qCWarning(lcIdle, "The portal did not take the idle lock (%s): asking the desktop",
                  qUtf8Printable(error.name()));
        dropRequest();
        askDesktop(0);
    });
    connect(m_request, &PortalRequest::responded, this,
            [this](uint response) { portalRefused(response); });
    const QVariantMap options{{QStringLiteral("reason"), m_reason},
                              {QStringLiteral("handle_token"), m_request->token()}};
    m_request->ask(*m_portal, kAnswerMs,
                   [this, options] { return m_portal->Inhibit(QString(), kIdle, options); });
}

// A refusal arriving after logind already holds the lock, or after release, changes nothing.
void DesktopIdleInhibitor::portalRefused(uint response) {
    // 0: held. Anything else: the portal would not; logind may.
    if (response == 0 || m_held == Held::Logind || m_held == Held::Nothing)
        return;
    qCWarning(lcIdle, "The portal refused the idle lock (response %u): asking the desktop",
              response);
    // A new round, so that any answer still owed to the portal's attempt is taken as stale.
    ++m_round;
    dropRequest();
    m_held = Held::Asking;
    askDesktop(0);
}

void DesktopIdleInhibitor::askDesktop(int index) {
    // With two desktop locks, index 2 is past the last one and the chain goes on to logind.
    if (index >= kDesktopLockCount) {
        qCWarning(lcIdle, "Neither the portal nor the desktop took the idle lock: asking logind");
        askLogind();
        return;
    }
    const DesktopLock& lock = kDesktopLocks[index];
    QDBusMessage call = desktopCall(lock, lock.inhibit);
    // GNOME's Inhibit takes an application id, a window id, a reason and flags; the ScreenSaver
    // one takes only a name and a reason. Both answer a uint cookie.
    if (lock.held == Held::SessionManager)
        call << m_who << uint(0) << m_reason << kGnomeIdle; // 0: no window of ours
    else
        call << m_who << m_reason;
    const quint64 asked = m_round;
    // A desktop that stays silent for kAnswerMs finishes as an error and the next one in the list
    // is asked.
    auto* watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, asked, index](QDBusPendingCallWatcher* w) { desktopAnswered(w, asked, index); });
}

void DesktopIdleInhibitor::desktopAnswered(QDBusPendingCallWatcher* watcher, quint64 asked,
                                           int index) {
    // Deleted later rather than now because this runs from the watcher's own finished signal.
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    if (asked != m_round) {
        // Asked for a run that has ended: given back at once.
        if (!reply.isError())
            giveBack(m_session, index, reply.value());
        return;
    }
    // On refusal the next lock in the list is asked, or logind after the last.
    if (reply.isError()) {
        qCInfo(lcIdle, "%s did not take the idle lock (%s)", kDesktopLocks[index].service,
               qUtf8Printable(reply.error().name()));
        askDesktop(index + 1);
        return;
    }
    // The index and cookie are kept so that release can send the matching uninhibit call.
    m_desktopLock = index;
    m_cookie = reply.value();
    m_held = kDesktopLocks[index].held;
    qCInfo(lcIdle, "The idle lock is held by %s", kDesktopLocks[index].service);
}

void DesktopIdleInhibitor::askLogind() {
    // Logind is the last in the chain: without a system bus nothing holds the lock.
    if (!m_system.isConnected()) {
        qCWarning(lcIdle, "No system bus for logind's idle lock: the desktop may go idle");
        m_held = Held::Nothing;
        return;
    }
    const quint64 asked = m_round;
    auto* watcher = new QDBusPendingCallWatcher(
        m_logind->Inhibit(QStringLiteral("idle"), m_who, m_reason, QStringLiteral("block")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, asked](QDBusPendingCallWatcher* w) { logindAnswered(w, asked); });
}

void DesktopIdleInhibitor::logindAnswered(QDBusPendingCallWatcher* watcher, quint64 asked) {
    watcher->deleteLater();
    // The reply's copy of the lock closes with the watcher; an old round's
    // lock is not kept.
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
    if (asked != m_round)
        return;
    // A reply with no error but an invalid descriptor is treated the same as a refusal.
    if (reply.isError() || !reply.value().isValid()) {
        qCWarning(lcIdle, "logind did not take the idle lock (%s): the desktop may go idle",
                  reply.isError() ? qUtf8Printable(reply.error().name()) : "no lock");
        m_held = Held::Nothing;
        return;
    }
    // The kept copy of the descriptor is the lock itself; release replaces it with an empty one,
    // which ends the lock.
    m_lock = reply.value();
    m_held = Held::Logind;
    qCInfo(lcIdle, "The idle lock is held by logind");
}
