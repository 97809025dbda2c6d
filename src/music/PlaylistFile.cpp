// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/PlaylistFile.h"

#include "core/AppError.h"
#include "core/FileName.h"
#include "core/Texts.h"
#include "platform/DataFile.h"

#include <QFile>
#include <QFileInfo>

namespace PlaylistFile {

namespace {
bool isBlankByte(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

QByteArrayView trimmed(QByteArrayView s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlankByte(s[begin]))
        ++begin;
    while (end > begin && isBlankByte(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}
} // namespace

QByteArrayView entry(QByteArrayView line) {
    const QByteArrayView s = trimmed(line);
    const qsizetype dollar = s.indexOf('$');
    const qsizetype semicolon = s.indexOf(';');
    if (dollar < 0 || semicolon < 0)
        return {};
    // Counted from 1 the entry starts at p1 + 1 and is p2 - 2 bytes long;
    // from 0 that is dollar + 1 and semicolon - 1.
    const qsizetype start = dollar + 1;
    const qsizetype length = qMin(semicolon - 1, s.size() - start);
    if (length <= 0)
        return {};
    const QByteArrayView candidate = s.sliced(start, length);
    if (trimmed(candidate).isEmpty())
        return {};
    return candidate;
}

Contents read(const QString& path) {
    Contents contents;
    if (!QFileInfo::exists(path))
        return contents;
    contents.exists = true;
    QByteArray text = DataFile::read(path, Texts::cannotOpenFile());
    // Editors on other systems start a UTF-8 file with a byte-order mark; it
    // is no part of the first entry. The writer never writes one.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    forEachLine(text, [&contents](QByteArrayView line) {
        ++contents.lineCount;
        if (const QByteArrayView e = entry(line); !e.isEmpty())
            contents.entries.append(FileName::decode(e));
    });
    return contents;
}

bool canHold(const QString& path) {
    return !path.contains(u'\n') && !path.contains(u'\r') && !path.contains(u';');
}

QStringList openForEditing(const QString& path) {
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        // NewOnly: a file made meanwhile by someone else is read, not emptied.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !QFileInfo::exists(path))
            throw AppError(Texts::cannotCreateFile().arg(path));
    }
    return read(path).entries;
}

void write(const QString& path, const QStringList& entries) {
    QByteArray text;
    for (const QString& e : entries)
        text += '$' + FileName::encode(e) + ";\r\n";
    DataFile::write(path, text, Texts::cannotCreateFile());
}

} // namespace PlaylistFile

bool ReadPlayList(const QString& path, QStringList& PlayList) {
    PlayList.clear();
    PlaylistFile::Contents contents = PlaylistFile::read(path);
    if (!contents.exists || contents.lineCount == 0)
        return false;
    PlayList = std::move(contents.entries);
    return true;
}
