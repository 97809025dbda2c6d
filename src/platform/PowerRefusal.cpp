// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PowerRefusal.h"

#include "core/ForeignText.h"
#include "core/Texts.h"

#include <QStringList>

namespace {
const QString kLineBreak = QStringLiteral("\r\n");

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
    for (const Inhibitor& lock : blockers)
        lines << Texts::PowerBlocker.arg(ForeignText::shown(lock.who),
                                         ForeignText::shown(lock.why));
    return lines.join(kLineBreak);
}

QString reason(const QString& errorName, const QString& answer) {
    if (errorName == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"))
        return Texts::PowerNeedsPassword;
    if (errorName == QLatin1String("org.freedesktop.DBus.Error.AccessDenied") ||
        errorName == QLatin1String("org.freedesktop.DBus.Error.AuthFailed"))
        return Texts::PowerNotAllowed;
    if (unreachable(errorName))
        return Texts::PowerNoLoginManager;
    if (answer == QLatin1String("challenge"))
        return Texts::PowerNeedsPassword;
    if (answer == QLatin1String("no"))
        return Texts::PowerNotAllowed;
    if (answer == QLatin1String("na"))
        return Texts::PowerNotSupported;
    return Texts::PowerRefusedBySystem;
}

QString startWarning(const PowerPermission& permission, const QList<Inhibitor>& blockers) {
    QString warning;
    if (!permission.asked)
        warning = Texts::PowerCheckUnknown;
    else if (permission.answer == QLatin1String("yes"))
        return QString();
    else if (permission.answer == QLatin1String("challenge"))
        warning = Texts::PowerCheckChallenge;
    else if (permission.answer == QLatin1String("na"))
        warning = Texts::PowerCheckNa;
    else
        warning = Texts::PowerCheckNo;
    QString text = warning + kLineBreak + Texts::PowerCheckRuns;
    if (!blockers.isEmpty())
        text += kLineBreak + kLineBreak + Texts::PowerBlockedBy + kLineBreak + names(blockers);
    const QString detail =
        permission.asked ? Texts::PowerOffCanPowerOff.arg(permission.answer) : permission.error;
    return text + kLineBreak + kLineBreak + Texts::PowerDetail.arg(detail);
}

} // namespace PowerRefusal
