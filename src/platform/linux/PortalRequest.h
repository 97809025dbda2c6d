// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusPendingCall>
#include <QObject>
#include <QVariantMap>
#include <functional>

class PortalRequestProxy;
class QDBusAbstractInterface;
class QDBusPendingCallWatcher;

// One call to xdg-desktop-portal that answers through a request object: the
// call names the object's last part (its handle_token) and returns its path;
// the portal's answer comes as the object's Response; Close ends it (for an
// Inhibit call, the lock goes with it). Listening starts before the call, on
// the path the portal will choose, since the portal may answer before the
// call returns.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    static const QString kService;
    static const QString kPath;

    PortalRequest(const QDBusConnection& bus, QString token, QObject* parent = nullptr);
    ~PortalRequest() override;

    // The handle_token for the call's options.
    const QString& token() const { return m_token; }
    // Makes the call through `portal`, given at most `timeoutMs` to return
    // the request's path: `named` then, else `failed`.
    void ask(QDBusAbstractInterface& portal, int timeoutMs,
             const std::function<QDBusPendingCall()>& call);
    // Ends the request and lets this object go: at once, or, while the call
    // has not returned, when it does. A request that already responded is
    // over and is not told.
    void close();

Q_SIGNALS:
    void named(const QString& path);
    void failed(const QDBusError& error);
    void responded(uint response, const QVariantMap& results);

private:
    void answered(QDBusPendingCallWatcher* watcher);
    void listenTo(const QString& path);

    QDBusConnection m_bus;
    const QString m_token;
    PortalRequestProxy* m_request = nullptr;
    bool m_asking = false;
    bool m_closing = false;
    bool m_responded = false;
};
