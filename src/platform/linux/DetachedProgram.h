// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// A program started to run on its own, apart from the terminal that asked
// for it: in a session of its own, its standard streams on /dev/null (so
// that a shell reading the asking command's output does not wait for it)
// and the root folder as its working folder (so that it holds no mount).
namespace DetachedProgram {
// Its process id; 0 when it could not be started.
qint64 start(const QString& program, const QStringList& arguments);
// Whether the process runs: neither ended nor waiting to be reaped.
bool isRunning(qint64 pid);
} // namespace DetachedProgram
