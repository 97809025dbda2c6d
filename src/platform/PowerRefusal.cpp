// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PowerRefusal.h"

#include "core/ForeignText.h"
#include "core/Texts.h"

#include <QStringList>

namespace {
// CR LF joins the lines of every text built here.
const QString kLineBreak = QStringLiteral("\r\n");

// D-Bus error names that mean the login manager could not be reached or gave no answer, as opposed
// to a refusal.
bool unreachable(const QString& name) {
    static const QStringList names = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.Timeout"),
        QStringLiteral("org.freedesktop.DBus.Error.TimedOut"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
    };
    return names.contains(name);
}
} // namespace

namespace PowerRefusal {

// A lock counts only with mode exactly "block", a pid other than ownPid, and "shutdown" as one
// whole colon-separated item: "sleep:shutdown" counts, while "shutdownx" or a "delay" lock does
// not.
QList<Inhibitor> blockers(const QList<Inhibitor>& locks, quint32 ownPid) {
    QList<Inhibitor> out;
    for (const Inhibitor& lock : locks) {
        if (lock.mode == QLatin1String("block") && lock.pid != ownPid &&
            lock.what.split(u':').contains(QLatin1String("shutdown")))
            out << lock;
    }
    return out;
}

QString names(const QList<Inhibitor>& blockers) {
    QStringList lines;
    // Each holder's who and why go through ForeignText::shown before entering the line; an empty
    // list gives an empty string.
    for (const Inhibitor& lock : blockers)
        lines << Texts::powerBlocker().arg(ForeignText::shown(lock.who),
                                           ForeignText::shown(lock.why));
    return lines.join(kLineBreak);
}

// The error name is checked first, so an authorization or reachability error outranks the
// CanPowerOff answer; only an unrecognized name lets the answer choose, and Yes or Other then
// falls to the general refusal.
QString reason(const QString& errorName, PowerAnswer answer) {
    if (errorName == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"))
        return Texts::powerNeedsPassword();
    if (errorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
        errorName == QLatin1String("org.freedesktop.DBus.Error.AuthFailed"))
        return Texts::powerNotAllowed();
    if (unreachable(errorName))
        return Texts::powerNoLoginManager();
    switch (answer) {
    case PowerAnswer::Challenge:
        return Texts::powerNeedsPassword();
    case PowerAnswer::No:
        return Texts::powerNotAllowed();
    case PowerAnswer::NotApplicable:
        return Texts::powerNotSupported();
    case PowerAnswer::Yes:
    case PowerAnswer::Other:
        break;
    }
    return Texts::powerRefusedBySystem();
}

QString startWarning(const PowerPermission& permission, const QList<Inhibitor>& blockers) {
    QString warning;
    // A permission that was never asked gets the "unknown" warning; among asked answers, No and
    // Other share one warning.
    if (!permission.asked) {
        warning = Texts::powerCheckUnknown();
    } else {
        switch (permission.answer) {
        case PowerAnswer::Yes:
            return QString();
        case PowerAnswer::Challenge:
            warning = Texts::powerCheckChallenge();
            break;
        case PowerAnswer::NotApplicable:
            warning = Texts::powerCheckNa();
            break;
        case PowerAnswer::No:
        case PowerAnswer::Other:
            warning = Texts::powerCheckNo();
            break;
        }
    }
    // The text is built in this order: the warning, the line saying the start still goes ahead,
    // then any blockers, then the detail.
    QString text = warning + kLineBreak + Texts::powerCheckRuns();
    if (!blockers.isEmpty())
        text += kLineBreak + kLineBreak + Texts::powerBlockedBy() + kLineBreak + names(blockers);
    // The detail is the system's own word when it was asked, and otherwise the error text that
    // notAsked recorded.
    const QString detail =
        permission.asked ? Texts::systemSaysCanPowerOff().arg(permission.word) : permission.error;
    return text + kLineBreak + kLineBreak + Texts::powerDetail().arg(detail);
}

} // namespace PowerRefusal
