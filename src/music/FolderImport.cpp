// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/FolderImport.h"

#include "core/FileName.h"
#include "core/Texts.h"
#include "music/FolderListing.h"
#include "music/PlaylistFile.h"

#include <QSet>

namespace FolderImport {

namespace {
// A message box taller than the screen helps nobody.
constexpr qsizetype kShownNames = 10;

// With 13 paths, the first 10 are shown one per line, followed by andMoreFiles() given 3.
QString lines(const QStringList& paths) {
    QStringList out;
    for (qsizetype i = 0; i < paths.size() && i < kShownNames; ++i)
        out << shown(paths[i]);
    if (paths.size() > kShownNames)
        out << Texts::andMoreFiles().arg(paths.size() - kShownNames);
    return out.join(u'\n');
}
} // namespace

Split split(const QString& folder, const QStringList& names) {
    Split parts;
    for (const QString& path : FolderListing::joinPaths(folder, names))
        (PlaylistFile::canHold(path) ? parts.paths : parts.refused) << path;
    return parts;
}

QStringList gone(const QStringList& paths, const QStringList& existing) {
    // A set gives quick lookups; a path that appears twice in paths is kept twice when absent.
    const QSet<QString> there(existing.cbegin(), existing.cend());
    QStringList out;
    for (const QString& path : paths)
        if (!there.contains(path))
            out << path;
    return out;
}

QString notice(const QStringList& refused, const QStringList& gone) {
    QStringList parts;
    if (!refused.isEmpty())
        parts << Texts::namesNotHeld().arg(lines(refused));
    if (!gone.isEmpty())
        parts << Texts::filesGone().arg(lines(gone));
    // Refused names come before gone ones, separated by a blank line.
    return parts.join(QStringLiteral("\n\n"));
}

QString shown(const QString& path) {
    QString out = FileName::shown(path);
    // U+240A and U+240D are the Unicode symbols for line feed and carriage return, so a name with
    // a line break stays on one line of the message.
    out.replace(u'\n', QChar(0x240A));
    out.replace(u'\r', QChar(0x240D));
    return out;
}

} // namespace FolderImport
