// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/LogindPower.h"

#include "LogindManagerProxy.h"
#include "platform/Logging.h"
#include "platform/linux/Logind.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Questions are answered at once.
constexpr int kQuestionTimeoutMs = 5000;
// A request without a password prompt.
constexpr int kTimeoutMs = 25000;
// A request that may wait for the user to type a password: a wait cut short
// would report as failed a power-off that then happens.
constexpr int kInteractiveTimeoutMs = 10 * 60 * 1000;

// The bare name when the message is empty; otherwise "name: message".
QString describe(const QDBusError& error) {
    if (error.message().isEmpty())
        return error.name();
    return error.name() + QStringLiteral(": ") + error.message();
}

// An answer whose first argument is not a D-Bus argument gives an empty list.
QList<Inhibitor> inhibitorsOf(const QDBusMessage& reply) {
    const QVariant value = reply.arguments().value(0);
    if (!value.canConvert<QDBusArgument>())
        return {};
    return qdbus_cast<QList<Inhibitor>>(value.value<QDBusArgument>());
}
} // namespace

LogindPower::LogindPower(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus),
      m_manager(new LogindManagerProxy(Logind::kService, Logind::kPath, bus, this)) {
    // Registered before any ListInhibitors reply can come in. Without a bus no signal is
    // connected, and every later call answers with a failure.
    Logind::registerTypes();
    if (!m_bus.isConnected()) {
        qCWarning(lcPower, "No system bus: logind is unreachable (%s)",
                  qUtf8Printable(describe(m_bus.lastError())));
        return;
    }
    // Only logind's own signals: the match names its service.
    connect(m_manager, &LogindManagerProxy::PrepareForSleep, this, &LogindPower::prepareForSleep);
    // Connected by slot signature; propertiesChanged filters out other interfaces.
    m_bus.connect(Logind::kService, Logind::kPath, kProperties, QStringLiteral("PropertiesChanged"),
                  this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

// Every question and request goes through here: send starts the D-Bus call, and done receives the
// result along with the raw reply to read answers from.
void LogindPower::call(const QString& method, int timeoutMs,
                       const std::function<QDBusPendingCall()>& send,
                       std::function<void(const PowerResult&, const QDBusMessage&)> done) {
    if (!m_bus.isConnected()) {
        // A pending call on a dead connection never finishes; answer at once,
        // but from the event loop like every other answer.
        const QDBusError error = m_bus.lastError();
        qCWarning(lcPower, "logind's %s: no system bus (%s)", qUtf8Printable(method),
                  qUtf8Printable(describe(error)));
        const PowerResult failed{false, describe(error), error.name()};
        // Posted with a zero delay, so that done never runs before call has returned.
        QTimer::singleShot(0, this, [done = std::move(done), failed] { done(failed, {}); });
        return;
    }
    // The proxy's timeout is shared state set for each call. It applies to calls the proxy makes
    // itself; power requests pass their own timeout to asyncCall.
    m_manager->setTimeout(timeoutMs);
    // send runs synchronously here, right after the timeout is set, and not at all when the bus is
    // down.
    auto* watcher = new QDBusPendingCallWatcher(send(), this);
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
                // On success the error fields are empty, and the reply is handed on for its
                // arguments.
                done({true, {}, {}}, reply);
            });
}

QDBusPendingCall LogindPower::powerRequest(const QString& method, const QVariantList& args,
                                           bool interactive, int timeoutMs) {
    // The proxy's calls cannot allow logind to ask for a password: this one
    // is a message of its own to the proxy's object.
    QDBusMessage message = QDBusMessage::createMethodCall(m_manager->service(), m_manager->path(),
                                                          m_manager->interface(), method);
    message.setArguments(args);
    // Lets logind prompt for a password; without it a request that needs authorization fails
    // instead.
    message.setInteractiveAuthorizationAllowed(interactive);
    return m_bus.asyncCall(message, timeoutMs);
}

void LogindPower::canPowerOff(std::function<void(const PowerPermission&)> done) {
    call(
        QStringLiteral("CanPowerOff"), kQuestionTimeoutMs,
        [this] { return m_manager->CanPowerOff(); },
        [done = std::move(done)](const PowerResult& r, const QDBusMessage& reply) {
            // The first argument of the reply is passed on as a string; a failed call gives a
            // permission that was never asked, carrying the error.
            done(r.ok ? PowerPermission::answered(reply.arguments().value(0).toString())
                      : PowerPermission::notAsked(r.error, r.errorName));
        });
}

void LogindPower::request(PowerAction action, bool interactive,
                          std::function<void(const PowerResult&)> done) {
    auto forward = [done = std::move(done)](const PowerResult& r, const QDBusMessage&) { done(r); };
    const int timeout = interactive ? kInteractiveTimeoutMs : kTimeoutMs;
    // The send lambda captures by reference. This holds only because call runs send before
    // returning; a deferred send would read dead references.
    const auto ask = [&](const QString& method, const QVariantList& args) {
        call(
            method, timeout, [&] { return powerRequest(method, args, interactive, timeout); },
            std::move(forward));
    };
    switch (action) {
    case PowerAction::PowerOff:
        // PowerOff and Reboot take the same interactive flag as their only argument.
        ask(QStringLiteral("PowerOff"), {interactive});
        return;
    case PowerAction::Reboot:
        ask(QStringLiteral("Reboot"), {interactive});
        return;
    case PowerAction::LogOut:
        // "auto": the caller's own session, or the user's display session.
        ask(QStringLiteral("TerminateSession"), {QStringLiteral("auto")});
        return;
    }
}

void LogindPower::listInhibitors(std::function<void(const std::optional<QList<Inhibitor>>&)> done) {
    call(
        QStringLiteral("ListInhibitors"), kQuestionTimeoutMs,
        [this] { return m_manager->ListInhibitors(); },
        [done = std::move(done)](const PowerResult& r, const QDBusMessage& reply) {
            // The signature is checked before the cast, so an unexpected answer gives nullopt,
            // kept apart from a real empty list.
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

// With no handler set, the signal is ignored.
void LogindPower::prepareForSleep(bool sleeping) {
    if (m_sleepHandler)
        m_sleepHandler(sleeping);
}

void LogindPower::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                    const QStringList& invalidated) {
    const QString blocks = QStringLiteral("BlockInhibited");
    // Changes on other interfaces are ignored, as is everything when no handler is set.
    if (interface != QLatin1StringView(LogindManagerProxy::staticInterfaceName()) ||
        !m_inhibitorsChanged)
        return;
    // A change to BlockInhibited, whether sent with its value or only invalidated, runs the
    // handler, which is given no details.
    if (changed.contains(blocks) || invalidated.contains(blocks))
        m_inhibitorsChanged();
}
