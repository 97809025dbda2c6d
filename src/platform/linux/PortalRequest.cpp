// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/PortalRequest.h"

#include "PortalRequestProxy.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

// Runs one portal call whose answer arrives on a separate request object, and keeps a proxy
// listening on that object's path. ask listens on the path the portal is expected to choose, built
// from this connection's unique name and the token, and then sends the call. answered moves the
// listener to the path the call returned, or drops it on error. close may come at any time: while
// the call is in flight it only sets m_closing, and answered finishes the close once the reply
// arrives.
const QString PortalRequest::kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalRequest::kPath = QStringLiteral("/org/freedesktop/portal/desktop");

PortalRequest::PortalRequest(const QDBusConnection& bus, QString token, QObject* parent)
    : QObject(parent), m_bus(bus), m_token(std::move(token)) {}

PortalRequest::~PortalRequest() = default;

void PortalRequest::ask(QDBusAbstractInterface& portal, int timeoutMs,
                        const std::function<QDBusPendingCall()>& call) {
    // The unique name without its leading colon and with dots made underscores, so ":1.42" becomes
    // "1_42".
    const QString sender = m_bus.baseService().mid(1).replace(u'.', u'_');
    listenTo(kPath + QStringLiteral("/request/") + sender + u'/' + m_token);
    portal.setTimeout(timeoutMs);
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(call(), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &PortalRequest::answered);
}

void PortalRequest::answered(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    m_asking = false;
    const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
    if (reply.isError()) {
        listenTo(QString());
        if (m_closing)
            deleteLater();
        else
            Q_EMIT failed(reply.error());
        return;
    }
    listenTo(reply.value().path());
    if (m_closing) {
        close();
        return;
    }
    Q_EMIT named(reply.value().path());
}

void PortalRequest::close() {
    m_closing = true;
    if (m_asking)
        return; // closed when the call returns
    if (m_request && !m_responded)
        m_request->Close();
    listenTo(QString());
    deleteLater();
}

void PortalRequest::listenTo(const QString& path) {
    // On the same path the existing proxy keeps its Response connection, so an answer that came
    // before the call returned is not lost.
    if (m_request && m_request->path() == path)
        return;
    delete m_request;
    m_request = nullptr;
    if (path.isEmpty())
        return;
    m_request = new PortalRequestProxy(kService, path, m_bus, this);
    connect(m_request, &PortalRequestProxy::Response, this,
            [this](uint response, const QVariantMap& results) {
                m_responded = true;
                if (!m_closing)
                    Q_EMIT responded(response, results);
            });
}
