// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LogindPower.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// An interactive request may wait for the user to authenticate.
constexpr int kTimeoutMs = 25000;

QString describe(const QDBusError& error) {
    if (error.message().isEmpty())
        return error.name();
    return error.name() + QStringLiteral(": ") + error.message();
}
} // namespace

LogindPower::LogindPower(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {}

void LogindPower::call(const QString& method, const QVariantList& args, bool interactive,
                       std::function<void(const PowerResult&, const QVariant&)> done) {
    if (!m_bus.isConnected()) {
        // A pending call on a dead connection never finishes; answer at once,
        // but from the event loop like every other answer.
        const PowerResult failed{false, describe(m_bus.lastError())};
        QTimer::singleShot(0, this, [done = std::move(done), failed] { done(failed, {}); });
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
    message.setArguments(args);
    message.setInteractiveAuthorizationAllowed(interactive);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [done = std::move(done)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusMessage reply = w->reply();
                if (reply.type() == QDBusMessage::ErrorMessage) {
                    done({false, describe(QDBusError(reply))}, {});
                    return;
                }
                done({true, {}}, reply.arguments().value(0));
            });
}

void LogindPower::canPowerOff(std::function<void(const PowerPermission&)> done) {
    call(QStringLiteral("CanPowerOff"), {}, false,
         [done = std::move(done)](const PowerResult& r, const QVariant& answer) {
             done({r.ok, r.ok ? answer.toString() : QString(), r.error});
         });
}

void LogindPower::request(PowerAction action, bool interactive,
                          std::function<void(const PowerResult&)> done) {
    auto forward = [done = std::move(done)](const PowerResult& r, const QVariant&) { done(r); };
    switch (action) {
    case PowerAction::PowerOff:
        call(QStringLiteral("PowerOff"), {interactive}, interactive, std::move(forward));
        return;
    case PowerAction::Reboot:
        call(QStringLiteral("Reboot"), {interactive}, interactive, std::move(forward));
        return;
    case PowerAction::LogOut:
        // "auto": the caller's own session, or the user's display session.
        call(QStringLiteral("TerminateSession"), {QStringLiteral("auto")}, interactive,
             std::move(forward));
        return;
    }
}
