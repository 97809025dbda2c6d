// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopIdleInhibitor.h"

#include "LogindManagerProxy.h"
#include "PortalInhibitProxy.h"
#include "platform/Logging.h"
#include "platform/linux/Logind.h"
#include "platform/linux/PortalRequest.h"

#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
// The portal's flag for the session going idle.
constexpr uint kIdle = 8;
// A portal that does not answer in this time is taken as none.
constexpr int kAnswerMs = 5000;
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

void DesktopIdleInhibitor::hold(const QString& reason) {
    release();
    m_reason = reason;
    m_held = Held::Asking;
    askPortal();
}

void DesktopIdleInhibitor::release() {
    ++m_round;
    dropRequest();
    m_lock = QDBusUnixFileDescriptor();
    m_held = Held::Nothing;
}

void DesktopIdleInhibitor::dropRequest() {
    if (!m_request)
        return;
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
    m_request =
        new PortalRequest(m_session, QStringLiteral("timed_shutdown_%1").arg(m_round), this);
    connect(m_request, &PortalRequest::named, this, [this] {
        m_held = Held::Portal;
        qCInfo(lcIdle, "The idle lock is held by the portal");
    });
    connect(m_request, &PortalRequest::failed, this, [this](const QDBusError& error) {
        qCWarning(lcIdle, "The portal did not take the idle lock (%s): asking logind",
                  qUtf8Printable(error.name()));
        dropRequest();
        askLogind();
    });
    connect(m_request, &PortalRequest::responded, this,
            [this](uint response) { portalRefused(response); });
    const QVariantMap options{{QStringLiteral("reason"), m_reason},
                              {QStringLiteral("handle_token"), m_request->token()}};
    m_request->ask(*m_portal, kAnswerMs,
                   [this, options] { return m_portal->Inhibit(QString(), kIdle, options); });
}

void DesktopIdleInhibitor::portalRefused(uint response) {
    // 0: held. Anything else: the portal would not; logind may.
    if (response == 0 || m_held == Held::Logind || m_held == Held::Nothing)
        return;
    qCWarning(lcIdle, "The portal refused the idle lock (response %u): asking logind", response);
    ++m_round;
    dropRequest();
    m_held = Held::Asking;
    askLogind();
}

void DesktopIdleInhibitor::askLogind() {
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
    if (reply.isError() || !reply.value().isValid()) {
        qCWarning(lcIdle, "logind did not take the idle lock (%s): the desktop may go idle",
                  reply.isError() ? qUtf8Printable(reply.error().name()) : "no lock");
        m_held = Held::Nothing;
        return;
    }
    m_lock = reply.value();
    m_held = Held::Logind;
    qCInfo(lcIdle, "The idle lock is held by logind");
}
