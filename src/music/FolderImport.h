// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What "確定" of the folder import window adds to the playlist: the listed
// files whose paths the playlist file can hold and that are still there when
// it is pressed; the others are left out and named in a notice.
namespace FolderImport {

struct Split {
    // Full paths the playlist file can hold, in list order.
    QStringList paths;
    // Full paths it cannot hold (see PlaylistFile::canHold).
    QStringList refused;
};
// The folder's listed names as full paths (folder + "/" + name), split.
Split split(const QString& folder, const QStringList& names);

// Those of `paths` that are not in `existing`, in order.
QStringList gone(const QStringList& paths, const QStringList& existing);

// The notice that names the files left out, empty when none was: those the
// playlist cannot hold, then those gone since they were listed. A long list
// is cut short, saying how many more there are.
QString notice(const QStringList& refused, const QStringList& gone);

// A path as a message shows it: as readable as it can be (FileName::shown),
// its line ends as visible marks.
QString shown(const QString& path);

} // namespace FolderImport
