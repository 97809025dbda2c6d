// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Power.h"

#include <QList>
#include <QString>

// Why the system would not power off, in words a user reads: one Chinese
// sentence first, the system's own words after it as detail.
namespace PowerRefusal {

// The locks that stop a power-off: "block" locks on "shutdown" held by any
// process but `ownPid`.
QList<Inhibitor> blockers(const QList<Inhibitor>& locks, quint32 ownPid);
// The holders, one a line: "「套件更新」: 正在安裝更新"; their words without
// anything that could break the line or turn it around.
QString names(const QList<Inhibitor>& blockers);
// One sentence from the error's D-Bus name, else from what CanPowerOff
// answered (`Other` also when it was not asked).
QString reason(const QString& errorName, PowerAnswer answer = PowerAnswer::Other);
// What a start in shutdown mode is told when CanPowerOff did not answer
// yes; empty when it did.
QString startWarning(const PowerPermission& permission, const QList<Inhibitor>& blockers);

} // namespace PowerRefusal
