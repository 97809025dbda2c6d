// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/DetachedProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace DetachedProgram {

// The QProcess only carries the settings: startDetached leaves the child running after this object
// is gone, and writes its pid.
qint64 start(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setWorkingDirectory(QDir::rootPath());
    qint64 pid = 0;
    return process.startDetached(&pid) ? pid : 0;
}

bool isRunning(qint64 pid) {
    // The path is built before pid is checked; a pid of 0 or less answers false without opening
    // it.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (name) state ...": the name may hold anything, the state follows
    // its last parenthesis.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    // The state sits two characters past the last ')': in "42 (a) b) S 1" that is 'S'. A line cut
    // short there answers false.
    if (close < 0 || close + 2 >= line.size())
        return false;
    const char state = line.at(close + 2);
    // 'Z' is a zombie waiting to be reaped and 'X' a dead process; any other state counts as
    // running.
    return state != 'Z' && state != 'X';
}

} // namespace DetachedProgram
