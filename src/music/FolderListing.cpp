// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/FolderListing.h"

#include "core/FileName.h"

#include <QDir>
#include <algorithm>
#include <cerrno>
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

bool isFolder(const QString& path) {
    struct stat st;
    return stat(FileName::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Calls `take(entry, folderFd)` for each entry of the folder whose name is not
// hidden, until it returns false. A folder that cannot be opened has none.
// Returns the error that stopped the reading, 0 for none.
template <typename Take> int forEachVisible(const QString& folder, Take take) {
    DIR* dir = opendir(FileName::encode(folder).constData());
    if (!dir)
        return errno;
    const int fd = dirfd(dir);
    int error = 0;
    for (;;) {
        // readdir() tells its end from a failure only through errno.
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        // Hidden names, "." and ".." alike.
        if (entry->d_name[0] == '.')
            continue;
        if (!take(*entry, fd))
            break;
    }
    closedir(dir);
    return error;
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
            names << FileName::decode(entry.d_name);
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

Files files(const QString& folder, const Mask& mask) {
    Files listed;
    listed.error = forEachVisible(folder, [&listed, &mask](const dirent& entry, int fd) {
        // The name first: most entries end there without a look at the disk.
        const QString name = FileName::decode(entry.d_name);
        if (mask.matches(name) && kindOf(fd, entry) == Kind::File)
            listed.names << name;
        return true;
    });
    sortNames(listed.names);
    return listed;
}

QStringList existingFiles(const QStringList& paths) {
    QStringList found;
    for (const QString& path : paths) {
        struct stat st;
        if (stat(FileName::encode(path).constData(), &st) == 0 && S_ISREG(st.st_mode))
            found << path;
    }
    return found;
}

QString nearestExistingFolder(const QString& path) {
    // By hand: Qt's file classes would lose the bytes of a name that is not
    // in the locale's encoding.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + u'/' + path;
    QString folder = QDir::cleanPath(absolute);
    // Cleaned and absolute, only "/" is one character long.
    while (folder.size() > 1 && !isFolder(folder)) {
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

Files Source::files(const QString& folder, const Mask& mask) const {
    return FolderListing::files(folder, mask);
}

QStringList Source::existingFiles(const QStringList& paths) const {
    return FolderListing::existingFiles(paths);
}

QString Source::nearestExistingFolder(const QString& path) const {
    return FolderListing::nearestExistingFolder(path);
}

} // namespace FolderListing
