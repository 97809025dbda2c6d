// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What the folder import window shows of the file system: a folder's
// subfolders and its music files, by name without regard to case. Hidden names
// (starting with ".") are never shown, and a folder that cannot be read has
// nothing to show. Names keep their bytes (FileName): one that is not valid in
// the locale's encoding still names its file. Every call here may wait on a
// slow or dead mount, so the windows make them away from the user-interface
// thread.
namespace FolderListing {

// Name order without regard to case; names that differ only in case keep one
// fixed order among themselves.
bool nameLess(const QString& a, const QString& b);
void sortNames(QStringList& names);

// A mask of wildcard patterns ("*" and "?") joined by ";", such as
// "*.mp3;*.wma", matched without regard to case.
class Mask {
public:
    explicit Mask(const QString& mask = QString());
    bool matches(QStringView name) const;

private:
    QStringList m_patterns;
};

// The folder's subfolders (symbolic links to folders included), sorted.
QStringList subfolders(const QString& folder);
// Whether the folder has at least one subfolder to show; reads no further
// than the first.
bool hasSubfolders(const QString& folder);
// A folder's files, or why it could not be read.
struct Files {
    QStringList names;
    // The system's error number (errno) when the folder could not be read
    // whole; 0 when it was.
    int error = 0;
    bool operator==(const Files&) const = default;
};
// The folder's ordinary files (symbolic links to them included) whose names
// the mask matches, each once, sorted.
Files files(const QString& folder, const Mask& mask);
// Those of `paths` that name an ordinary file now (links followed), in order.
QStringList existingFiles(const QStringList& paths);
// `path` made absolute against the working directory and cleaned, or its
// nearest parent that is an existing folder. "/" at worst.
QString nearestExistingFolder(const QString& path);
// folder + "/" + name for each name, the separator put in every time: a file
// in "/" comes out as "//name".
QStringList joinPaths(const QString& folder, const QStringList& names);

// The calls above as one object, so that a test can hold one of them up as a
// dead network mount would. Its methods run on any thread.
class Source {
public:
    virtual ~Source() = default;
    virtual QStringList subfolders(const QString& folder) const;
    virtual bool hasSubfolders(const QString& folder) const;
    virtual Files files(const QString& folder, const Mask& mask) const;
    virtual QStringList existingFiles(const QStringList& paths) const;
    virtual QString nearestExistingFolder(const QString& path) const;
};

} // namespace FolderListing
