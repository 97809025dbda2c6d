// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DesktopShutdownPrompt.h"

#include "core/Texts.h"
#include "platform/Dialogs.h"
#include "platform/Power.h"
#include "platform/PowerRefusal.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {
// A method name and the arguments sent along with it.
struct DesktopCall {
    const char* method;
    QVariantList args;
};

// Each desktop's dialog, opened on the choice the caller prefers where the
// desktop has a call for it: power off, reboot, log out.
struct DesktopDialog {
    const char* service;
    const char* path;
    // The interface is given apart from the service because XFCE's interface name differs from its
    // service name.
    const char* interface;
    // Indexed by choice. XFCE opens the same Logout dialog for every choice, and MATE opens
    // Shutdown for a reboot; GNOME and MATE pass a uint 0 to Logout.
    DesktopCall calls[3];
};

// Services are checked in this order, and the first one registered on the bus is the only one
// asked.
const DesktopDialog kDesktops[] = {
    {"org.gnome.SessionManager",
     "/org/gnome/SessionManager",
     "org.gnome.SessionManager",
     {{"Shutdown", {}}, {"Reboot", {}}, {"Logout", {0u}}}},
    {"org.kde.LogoutPrompt",
     "/LogoutPrompt",
     "org.kde.LogoutPrompt",
     {{"promptShutDown", {}}, {"promptReboot", {}}, {"promptLogout", {}}}},
    {"org.xfce.SessionManager",
     "/org/xfce/SessionManager",
     "org.xfce.Session.Manager",
     {{"Logout", {true, true}}, {"Logout", {true, true}}, {"Logout", {true, true}}}},
    {"org.mate.SessionManager",
     "/org/mate/SessionManager",
     "org.mate.SessionManager",
     {{"Shutdown", {}}, {"Shutdown", {}}, {"Logout", {0u}}}},
};
} // namespace

DesktopShutdownPrompt::DesktopShutdownPrompt(const QDBusConnection& sessionBus, Power& power,
                                             Dialogs& dialogs, QObject* parent)
    : QObject(parent), m_bus(sessionBus), m_power(power), m_dialogs(dialogs) {}

// The fallback is captured by value so that it can still run later, when an asynchronous desktop
// call fails after show has returned.
void DesktopShutdownPrompt::show(int defaultChoice, const std::function<bool()>& mayEndSession,
                                 const std::function<void()>& refused) {
    auto own = [this, defaultChoice, mayEndSession, refused] {
        showOwnDialog(defaultChoice, mayEndSession, refused);
    };
    if (!showDesktopDialog(defaultChoice, own))
        own();
}

bool DesktopShutdownPrompt::showDesktopDialog(int defaultChoice,
                                              const std::function<void()>& onFailure) {
    // With no bus or no bus interface the program's own dialog opens at once.
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    for (const DesktopDialog& d : kDesktops) {
        const QString service = QString::fromLatin1(d.service);
        // A blocking check; an error reply reads as false, so that desktop is skipped.
        if (!m_bus.interface()->isServiceRegistered(service).value())
            continue;
        // A choice outside 0 to 2, for example -1 or 5, opens the power-off dialog.
        const DesktopCall& call =
            d.calls[defaultChoice >= 0 && defaultChoice < 3 ? defaultChoice : 0];
        QDBusMessage message = QDBusMessage::createMethodCall(service, QString::fromLatin1(d.path),
                                                              QString::fromLatin1(d.interface),
                                                              QString::fromLatin1(call.method));
        message.setArguments(call.args);
        // True is returned before any answer arrives; an error reply later opens the program's own
        // dialog through onFailure.
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [onFailure](QDBusPendingCallWatcher* w) {
                    w->deleteLater();
                    if (w->isError())
                        onFailure();
                });
        return true;
    }
    return false;
}

void DesktopShutdownPrompt::showOwnDialog(int defaultChoice,
                                          const std::function<bool()>& mayEndSession,
                                          const std::function<void()>& refused) {
    // A dismissed dialog ends here; an empty mayEndSession means no check is made before ending
    // the session.
    const std::optional<PowerAction> action = m_dialogs.shutdownChoice(defaultChoice);
    // Like the desktop's dialog, ask the running program before ending its
    // session: its close query can refuse.
    if (!action || (mayEndSession && !mayEndSession()))
        return;
    // The request is interactive, so logind may ask for a password; a refusal runs `refused` first
    // and then shows the reason and detail in one notice.
    m_power.request(*action, true, [this, refused](const PowerResult& r) {
        if (r.ok)
            return;
        if (refused)
            refused();
        m_dialogs.notice(Texts::powerActionFailed().arg(PowerRefusal::reason(r.errorName) +
                                                        QStringLiteral("\r\n\r\n") +
                                                        Texts::powerDetail().arg(r.error)));
    });
}
