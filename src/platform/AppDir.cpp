// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AppDir.h"

#include "core/Names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kFolder = QStringLiteral("timed-shutdown");

// The trailing slash lets file() just concatenate a name onto the folder. For example, "/opt/app"
// becomes "/opt/app/", while "/opt/app/" is left unchanged.
QString withSeparator(QString dir) {
    if (!dir.endsWith(QDir::separator()) && !dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// XDG_DATA_HOME counts only when it is an absolute path; a relative or empty value is ignored.
// HOME comes next, and an empty HOME falls back to QDir::homePath(), giving for example
// "/home/u/.local/share".
QString userDataHome(const std::function<QByteArray(const char*)>& variable) {
    const QString xdg = QFile::decodeName(variable("XDG_DATA_HOME"));
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    QString home = QFile::decodeName(variable("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return home + QStringLiteral("/.local/share");
}
} // namespace

AppDir::AppDir(QString dir) : m_user(withSeparator(std::move(dir))), m_installed(m_user) {}

AppDir::AppDir(QString userDir, QString installedDir)
    : m_user(withSeparator(std::move(userDir))),
      m_installed(withSeparator(std::move(installedDir))) {}

AppDir AppDir::locate(const QString& programDir,
                      const std::function<QByteArray(const char*)>& variable,
                      const std::function<bool(const QString&)>& writable) {
    const QDir program(programDir);
    // Portable case: the default sound sits beside the program and its folder is writable, so both
    // kinds of file share that folder.
    if (QFileInfo::exists(program.filePath(Names::defaultSound)) && writable(programDir))
        return AppDir(programDir);
    // For a program in /usr/bin this resolves to /usr/share/timed-shutdown. That folder is used
    // only if the default sound is found there.
    const QString share = QDir::cleanPath(program.filePath(QStringLiteral("../share/") + kFolder));
    const bool installed = QFileInfo::exists(QDir(share).filePath(Names::defaultSound));
    return AppDir(userDataHome(variable) + u'/' + kFolder, installed ? share : programDir);
}

AppDir AppDir::ofExecutable() {
    return locate(
        QCoreApplication::applicationDirPath(), [](const char* name) { return qgetenv(name); },
        [](const QString& dir) { return QFileInfo(dir).isWritable(); });
}

void AppDir::prepare() const {
    // When both kinds share one folder there is nothing to create or copy.
    if (m_user == m_installed)
        return;
    QDir().mkpath(m_user);
    const QString notebook = file(Names::noteFile);
    // An existing notebook is never overwritten. A failed copy returns quietly and shows up later
    // when the file is opened.
    if (QFileInfo::exists(notebook) || !QFile::copy(installedFile(Names::noteFile), notebook))
        return;
    // The notes are the user's own; a read-only original must not make them
    // read-only.
    QFile::setPermissions(notebook, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
