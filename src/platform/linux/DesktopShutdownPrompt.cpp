#include "platform/linux/DesktopShutdownPrompt.h"

#include "core/Texts.h"
#include "platform/Dialogs.h"
#include "platform/Power.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

namespace {
struct DesktopDialog {
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
    QVariantList args;
};

const DesktopDialog kDesktops[] = {
    {"org.gnome.SessionManager",
     "/org/gnome/SessionManager",
     "org.gnome.SessionManager",
     "Shutdown",
     {}},
    {"org.kde.LogoutPrompt", "/LogoutPrompt", "org.kde.LogoutPrompt", "promptShutDown", {}},
    {"org.xfce.SessionManager",
     "/org/xfce/SessionManager",
     "org.xfce.Session.Manager",
     "Logout",
     {true, true}},
    {"org.mate.SessionManager",
     "/org/mate/SessionManager",
     "org.mate.SessionManager",
     "Shutdown",
     {}},
};
} // namespace

DesktopShutdownPrompt::DesktopShutdownPrompt(const QDBusConnection& sessionBus, Power& power,
                                             Dialogs& dialogs, QObject* parent)
    : QObject(parent), m_bus(sessionBus), m_power(power), m_dialogs(dialogs) {}

void DesktopShutdownPrompt::show(int defaultChoice, const std::function<bool()>& mayEndSession) {
    // What the desktop's dialog makes of the default choice is its own
    // affair; none of the desktops takes one.
    auto own = [this, defaultChoice, mayEndSession] { showOwnDialog(defaultChoice, mayEndSession); };
    if (!showDesktopDialog(own))
        own();
}

bool DesktopShutdownPrompt::showDesktopDialog(const std::function<void()>& onFailure) {
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    for (const DesktopDialog& d : kDesktops) {
        const QString service = QString::fromLatin1(d.service);
        if (!m_bus.interface()->isServiceRegistered(service).value())
            continue;
        QDBusMessage message = QDBusMessage::createMethodCall(service, QString::fromLatin1(d.path),
                                                              QString::fromLatin1(d.interface),
                                                              QString::fromLatin1(d.method));
        message.setArguments(d.args);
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
                                          const std::function<bool()>& mayEndSession) {
    const std::optional<PowerAction> action = m_dialogs.shutdownChoice(defaultChoice);
    // Like the desktop's dialog, ask the running program before ending its
    // session: its close query can refuse.
    if (!action || (mayEndSession && !mayEndSession()))
        return;
    m_power.request(*action, true, [this](const PowerResult& r) {
        if (!r.ok)
            m_dialogs.notice(Texts::PowerActionFailed.arg(r.error));
    });
}
