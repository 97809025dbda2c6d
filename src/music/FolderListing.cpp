// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace FolderListing {

namespace {
enum class Kind { Other, File, Folder };

// What an entry is, symbolic links followed; most file systems say so in the
// entry itself and need no further look.
Kind kindOf(int folderFd, const dirent& entry) {
    switch (entry.d_type) {
    case DT_REG:
        return Kind::File;
    case DT_DIR:
        return Kind::Folder;
    case DT_LNK:
    case DT_UNKNOWN: {
        struct stat st;
        // A link that loops or leads nowhere fails here and is nothing.
        if (fstatat(folderFd, entry.d_name, &st, 0) != 0)
            return Kind::Other;
        if (S_ISREG(st.st_mode))
            return Kind::File;
        return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
    }
    default:
        return Kind::Other;
    }
}

// Calls `take(entry, folderFd)` for each entry of the folder whose name is not
// hidden, until it returns false. A folder that cannot be opened has none.
template <typename Take> void forEachVisible(const QString& folder, Take take) {
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    const int fd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        // Hidden names, "." and ".." alike.
        if (entry->d_name[0] == '.')
            continue;
        if (!take(*entry, fd))
            break;
    }
    closedir(dir);
}

bool matchesFolded(QStringView pattern, QStringView name) {
    qsizetype p = 0;
    qsizetype n = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || pattern[p] == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}
} // namespace

bool nameLess(const QString& a, const QString& b) {
    const int byFold = a.compare(b, Qt::CaseInsensitive);
    return byFold != 0 ? byFold < 0 : a < b;
}

void sortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), nameLess);
}

Mask::Mask(const QString& mask) {
    for (const QString& part : mask.split(u';', Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed().toCaseFolded();
        // "*.MP3;*.mp3" names one pattern.
        if (!pattern.isEmpty() && !m_patterns.contains(pattern))
            m_patterns << pattern;
    }
}

bool Mask::matches(QStringView name) const {
    return std::any_of(m_patterns.cbegin(), m_patterns.cend(),
                       [name](const QString& p) { return matchesFolded(p, name); });
}

QStringList subfolders(const QString& folder) {
    QStringList names;
    forEachVisible(folder, [&names](const dirent& entry, int fd) {
        if (kindOf(fd, entry) == Kind::Folder)
            names << QFile::decodeName(entry.d_name);
        return true;
    });
    sortNames(names);
    return names;
}

bool hasSubfolders(const QString& folder) {
    bool found = false;
    forEachVisible(folder, [&found](const dirent& entry, int fd) {
        found = kindOf(fd, entry) == Kind::Folder;
        return !found;
    });
    return found;
}

QStringList files(const QString& folder, const Mask& mask) {
    QStringList names;
    forEachVisible(folder, [&names, &mask](const dirent& entry, int fd) {
        // The name first: most entries end there without a look at the disk.
        const QString name = QFile::decodeName(entry.d_name);
        if (mask.matches(name) && kindOf(fd, entry) == Kind::File)
            names << name;
        return true;
    });
    sortNames(names);
    return names;
}

QString nearestExistingFolder(const QString& path) {
    QString folder =
        QDir::cleanPath(QFileInfo(path.isEmpty() ? QStringLiteral(".") : path).absoluteFilePath());
    // Cleaned and absolute, only "/" is one character long.
    while (folder.size() > 1 && !QFileInfo(folder).isDir()) {
        const qsizetype slash = folder.lastIndexOf(u'/');
        folder = slash > 0 ? folder.left(slash) : QStringLiteral("/");
    }
    return folder;
}

QStringList joinPaths(const QString& folder, const QStringList& names) {
    QStringList paths;
    paths.reserve(names.size());
    const QString prefix = folder + u'/';
    for (const QString& name : names)
        paths << prefix + name;
    return paths;
}

QStringList Source::subfolders(const QString& folder) const {
    return FolderListing::subfolders(folder);
}

bool Source::hasSubfolders(const QString& folder) const {
    return FolderListing::hasSubfolders(folder);
}

QStringList Source::files(const QString& folder, const Mask& mask) const {
    return FolderListing::files(folder, mask);
}

QString Source::nearestExistingFolder(const QString& path) const {
    return FolderListing::nearestExistingFolder(path);
}

} // namespace FolderListing
