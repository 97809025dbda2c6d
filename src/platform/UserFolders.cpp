// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace UserFolders {

QString music() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // Falls back to the home folder when Qt names no music folder, or when the named one is not an
    // existing directory.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

} // namespace UserFolders
