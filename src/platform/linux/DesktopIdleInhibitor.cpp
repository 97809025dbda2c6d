// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopIdleInhibitor.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kLogin = QStringLiteral("org.freedesktop.login1");
const QString kLoginPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// The portal's flag for the session going idle.
constexpr uint kIdle = 8;
// A portal that does not answer in this time is taken as none.
constexpr int kAnswerMs = 5000;
} // namespace

DesktopIdleInhibitor::DesktopIdleInhibitor(const QDBusConnection& session,
                                           const QDBusConnection& system, QString who,
                                           QObject* parent)
    : QObject(parent), m_session(session), m_system(system), m_who(std::move(who)) {}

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
    if (!m_request.isEmpty())
        closeRequest(std::exchange(m_request, QString()));
    listenTo(QString());
    m_lock = QDBusUnixFileDescriptor();
    m_held = Held::Nothing;
}

void DesktopIdleInhibitor::askPortal() {
    // No bus: a pending call would never finish.
    if (!m_session.isConnected()) {
        qCWarning(lcIdle, "No session bus for the portal's idle lock: asking logind");
        askLogind();
        return;
    }
    const QString token = QStringLiteral("timed_shutdown_%1").arg(m_round);
    // The portal may answer on the request before the call returns: listen
    // where it will be.
    const QString sender = m_session.baseService().mid(1).replace(u'.', u'_');
    listenTo(kPortalPath + QStringLiteral("/request/") + sender + u'/' + token);
    QDBusMessage call =
        QDBusMessage::createMethodCall(kPortal, kPortalPath, kInhibit, QStringLiteral("Inhibit"));
    call << QString() << kIdle
         << QVariantMap{{QStringLiteral("reason"), m_reason},
                        {QStringLiteral("handle_token"), token}};
    const quint64 asked = m_round;
    auto* watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call, kAnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, asked](QDBusPendingCallWatcher* w) { portalAnswered(w, asked); });
}

void DesktopIdleInhibitor::portalAnswered(QDBusPendingCallWatcher* watcher, quint64 asked) {
    watcher->deleteLater();
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        if (asked == m_round) {
            qCWarning(lcIdle, "The portal did not take the idle lock (%s): asking logind",
                      qUtf8Printable(reply.error().name()));
            askLogind();
        }
        return;
    }
    const QString request = reply.value().path();
    if (asked != m_round) {
        closeRequest(request);
        return;
    }
    m_request = request;
    m_held = Held::Portal;
    qCInfo(lcIdle, "The idle lock is held by the portal");
    listenTo(request);
}

void DesktopIdleInhibitor::portalResponse(uint response, const QVariantMap& results) {
    Q_UNUSED(results);
    // 0: held. Anything else: the portal would not; logind may.
    if (response == 0 || m_held == Held::Logind || m_held == Held::Nothing)
        return;
    qCWarning(lcIdle, "The portal refused the idle lock (response %u): asking logind", response);
    ++m_round;
    listenTo(QString());
    m_request.clear();
    m_held = Held::Asking;
    askLogind();
}

void DesktopIdleInhibitor::askLogind() {
    if (!m_system.isConnected()) {
        qCWarning(lcIdle, "No system bus for logind's idle lock: the desktop may go idle");
        m_held = Held::Nothing;
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kLogin, kLoginPath, kManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("idle") << m_who << m_reason << QStringLiteral("block");
    const quint64 asked = m_round;
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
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

void DesktopIdleInhibitor::listenTo(const QString& request) {
    if (request == m_listening)
        return;
    const QString response = QStringLiteral("Response");
    if (!m_listening.isEmpty()) {
        m_session.disconnect(kPortal, m_listening, kRequest, response, this,
                             SLOT(portalResponse(uint, QVariantMap)));
    }
    m_listening = request;
    if (!request.isEmpty()) {
        m_session.connect(kPortal, request, kRequest, response, this,
                          SLOT(portalResponse(uint, QVariantMap)));
    }
}

void DesktopIdleInhibitor::closeRequest(const QString& request) {
    m_session.send(
        QDBusMessage::createMethodCall(kPortal, request, kRequest, QStringLiteral("Close")));
}
