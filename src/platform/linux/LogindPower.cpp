// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LogindPower.h"

#include "platform/Logging.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Questions are answered at once.
constexpr int kQuestionTimeoutMs = 5000;
// A request without a password prompt.
constexpr int kTimeoutMs = 25000;
// A request that may wait for the user to type a password: a wait cut short
// would report as failed a power-off that then happens.
constexpr int kInteractiveTimeoutMs = 10 * 60 * 1000;

QString describe(const QDBusError& error) {
    if (error.message().isEmpty())
        return error.name();
    return error.name() + QStringLiteral(": ") + error.message();
}

QList<Inhibitor> inhibitorsOf(const QDBusMessage& reply) {
    QList<Inhibitor> list;
    const QVariant value = reply.arguments().value(0);
    if (!value.canConvert<QDBusArgument>())
        return list;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        Inhibitor i;
        argument.beginStructure();
        argument >> i.what >> i.who >> i.why >> i.mode >> i.uid >> i.pid;
        argument.endStructure();
        list << i;
    }
    argument.endArray();
    return list;
}
} // namespace

LogindPower::LogindPower(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus) {
    if (!m_bus.isConnected()) {
        qCWarning(lcPower, "No system bus: logind is unreachable (%s)",
                  qUtf8Printable(describe(m_bus.lastError())));
        return;
    }
    // Only logind's own signals: the match names its service.
    m_bus.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    m_bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void LogindPower::call(const QString& method, const QVariantList& args, bool interactive,
                       int timeoutMs,
                       std::function<void(const PowerResult&, const QDBusMessage&)> done) {
    if (!m_bus.isConnected()) {
        // A pending call on a dead connection never finishes; answer at once,
        // but from the event loop like every other answer.
        const QDBusError error = m_bus.lastError();
        qCWarning(lcPower, "logind's %s: no system bus (%s)", qUtf8Printable(method),
                  qUtf8Printable(describe(error)));
        const PowerResult failed{false, describe(error), error.name()};
        QTimer::singleShot(0, this, [done = std::move(done), failed] { done(failed, {}); });
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kManager, method);
    message.setArguments(args);
    message.setInteractiveAuthorizationAllowed(interactive);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [method, done = std::move(done)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusMessage reply = w->reply();
                if (reply.type() == QDBusMessage::ErrorMessage) {
                    const QDBusError error(reply);
                    qCWarning(lcPower, "logind's %s failed: %s", qUtf8Printable(method),
                              qUtf8Printable(describe(error)));
                    done({false, describe(error), error.name()}, reply);
                    return;
                }
                done({true, {}, {}}, reply);
            });
}

void LogindPower::canPowerOff(std::function<void(const PowerPermission&)> done) {
    call(QStringLiteral("CanPowerOff"), {}, false, kQuestionTimeoutMs,
         [done = std::move(done)](const PowerResult& r, const QDBusMessage& reply) {
             done({r.ok, r.ok ? reply.arguments().value(0).toString() : QString(), r.error,
                   r.errorName});
         });
}

void LogindPower::request(PowerAction action, bool interactive,
                          std::function<void(const PowerResult&)> done) {
    auto forward = [done = std::move(done)](const PowerResult& r, const QDBusMessage&) { done(r); };
    const int timeout = interactive ? kInteractiveTimeoutMs : kTimeoutMs;
    switch (action) {
    case PowerAction::PowerOff:
        call(QStringLiteral("PowerOff"), {interactive}, interactive, timeout, std::move(forward));
        return;
    case PowerAction::Reboot:
        call(QStringLiteral("Reboot"), {interactive}, interactive, timeout, std::move(forward));
        return;
    case PowerAction::LogOut:
        // "auto": the caller's own session, or the user's display session.
        call(QStringLiteral("TerminateSession"), {QStringLiteral("auto")}, interactive, timeout,
             std::move(forward));
        return;
    }
}

void LogindPower::listInhibitors(std::function<void(const std::optional<QList<Inhibitor>>&)> done) {
    call(QStringLiteral("ListInhibitors"), {}, false, kQuestionTimeoutMs,
         [done = std::move(done)](const PowerResult& r, const QDBusMessage& reply) {
             if (!r.ok || reply.signature() != QStringLiteral("a(ssssuu)")) {
                 done(std::nullopt);
                 return;
             }
             done(inhibitorsOf(reply));
         });
}

void LogindPower::setSleepHandler(std::function<void(bool sleeping)> handler) {
    m_sleepHandler = std::move(handler);
}

void LogindPower::setInhibitorsChangedHandler(std::function<void()> handler) {
    m_inhibitorsChanged = std::move(handler);
}

void LogindPower::prepareForSleep(bool sleeping) {
    if (m_sleepHandler)
        m_sleepHandler(sleeping);
}

void LogindPower::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated) {
    const QString blocks = QStringLiteral("BlockInhibited");
    if (interface != kManager || !m_inhibitorsChanged)
        return;
    if (changed.contains(blocks) || invalidated.contains(blocks))
        m_inhibitorsChanged();
}
