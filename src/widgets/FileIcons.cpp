// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FileIcons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QMimeDatabase>
#include <QStyle>

// Each place's icon is built once and cached under its enum value. The theme name is tried first,
// with Qt's file-icon provider or style icon as the fallback when the theme lacks it; Folder takes
// the provider's icon alone.
QIcon FileIcons::of(Place place) {
    if (const auto found = m_places.constFind(int(place)); found != m_places.cend())
        return *found;
    const QFileIconProvider provider;
    QIcon icon;
    switch (place) {
    case Place::Root:
        icon = QIcon::fromTheme(QStringLiteral("drive-harddisk"),
                                provider.icon(QFileIconProvider::Drive));
        break;
    case Place::Removable:
        icon = QIcon::fromTheme(QStringLiteral("drive-removable-media"),
                                provider.icon(QFileIconProvider::Drive));
        break;
    case Place::Network:
        icon = QIcon::fromTheme(QStringLiteral("folder-remote"),
                                provider.icon(QFileIconProvider::Network));
        break;
    case Place::Optical:
        icon = QIcon::fromTheme(QStringLiteral("drive-optical"),
                                QApplication::style()->standardIcon(QStyle::SP_DriveCDIcon));
        break;
    case Place::Folder:
        icon = provider.icon(QFileIconProvider::Folder);
        break;
    }
    m_places.insert(int(place), icon);
    return icon;
}

QIcon FileIcons::forFileName(const QString& name) {
    // The cache key is the lowercased text after the last dot: "Report.TXT" and "notes.txt" share
    // "txt", "a.tar.gz" uses "gz", and every name without a dot shares the empty key.
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    if (const auto found = m_types.constFind(suffix); found != m_types.cend())
        return *found;
    // MatchExtension judges by the name only. The icon falls back from the type's theme icon to
    // its generic theme icon, then to the provider's plain file icon.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    const QIcon plain = QFileIconProvider().icon(QFileIconProvider::File);
    const QIcon icon =
        QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), plain));
    m_types.insert(suffix, icon);
    return icon;
}
