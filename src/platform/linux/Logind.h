// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Power.h"

#include <QDBusArgument>
#include <QMetaType>
#include <QString>

// Where systemd-logind's Manager is on the system bus; its interface is
// LogindManagerProxy's (org.freedesktop.login1.Manager.xml).
namespace Logind {
inline const QString kService = QStringLiteral("org.freedesktop.login1");
inline const QString kPath = QStringLiteral("/org/freedesktop/login1");

// Makes ListInhibitors' answer readable; once is enough, more is harmless.
void registerTypes();
} // namespace Logind

// A lock as ListInhibitors lists it: (ssssuu).
QDBusArgument& operator<<(QDBusArgument& argument, const Inhibitor& inhibitor);
const QDBusArgument& operator>>(const QDBusArgument& argument, Inhibitor& inhibitor);

Q_DECLARE_METATYPE(Inhibitor)
