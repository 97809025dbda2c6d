// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

// Pictures of drives, folders and files from the desktop's icon theme, Qt's
// own where the theme has none, kept once made. Chosen by kind and by file
// name alone: no file is looked at, so a dead network mount cannot hold up a
// drawing.
class FileIcons {
public:
    enum class Place { Root, Removable, Network, Optical, Folder };

    QIcon of(Place place);
    // The picture of the file's type, by its extension.
    QIcon forFileName(const QString& name);

private:
    QHash<int, QIcon> m_places;
    QHash<QString, QIcon> m_types;
};
