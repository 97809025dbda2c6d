// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Where the program's files are: the user's own (the notebook, the playlist)
// and those installed with the program (the default sound, the empty
// notebook). Each file is its folder + name, built afresh at each use.
class AppDir {
public:
    // Both kinds in one folder.
    explicit AppDir(QString dir);
    AppDir(QString userDir, QString installedDir);

    // The program's folder, when it holds the default sound and may be
    // written (the build tree, a portable folder): both kinds live there.
    // Otherwise (installed under /usr, or a read-only folder) the user's files
    // live in $XDG_DATA_HOME/timed-shutdown/ (~/.local/share/timed-shutdown/
    // when that is unset, empty or relative) and the installed ones are read
    // from share/timed-shutdown/ beside the program's bin/, where that holds
    // them, else from the program's folder. `variable` reads the environment.
    static AppDir locate(const QString& programDir,
                         const std::function<QByteArray(const char*)>& variable,
                         const std::function<bool(const QString&)>& writable);
    // The rule for this process.
    static AppDir ofExecutable();

    // The user's folder, with a trailing separator.
    const QString& path() const { return m_user; }
    QString file(const QString& name) const { return m_user + name; }
    QString installedFile(const QString& name) const { return m_installed + name; }

    // Creates the user's folder and gives a user without a notebook the empty
    // one, readable and writable by the user alone. Does nothing where both
    // kinds share a folder; a failure shows later, when a file is opened.
    void prepare() const;

private:
    QString m_user;
    QString m_installed;
};
