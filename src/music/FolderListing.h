// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What the folder import window shows of the file system: a folder's
// subfolders and its music files, by name without regard to case. Hidden names
// (starting with ".") are never shown, and a folder that cannot be read has
// nothing to show. Every call here may wait on a slow or dead mount, so the
// windows make them away from the user-interface thread.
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
// The folder's ordinary files (symbolic links to them included) whose names
// the mask matches, each once, sorted.
QStringList files(const QString& folder, const Mask& mask);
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
    virtual QStringList files(const QString& folder, const Mask& mask) const;
    virtual QString nearestExistingFolder(const QString& path) const;
};

} // namespace FolderListing
