// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstring>

// The alarm playlist "Mlist.txt": one line per entry, "$", the music file's
// path, ";", CR LF. Paths are stored as the bytes the file system gives them
// (FileName), whatever the locale's encoding.
namespace PlaylistFile {

// Calls `take` with each line of a playlist text, in order. A line ends at CR
// LF, a lone LF or a lone CR; text after the last line end is a last line; a
// NUL byte ends the text.
template <typename Take> void forEachLine(QByteArrayView text, Take take) {
    const qsizetype nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    // The next LF at or after `start` (`size` when there is none), found once
    // and kept while lone CRs end the lines before it.
    qsizetype lf = -1;
    while (start < size) {
        if (lf < start) {
            const void* p = std::memchr(data + start, '\n', size_t(size - start));
            lf = p ? static_cast<const char*>(p) - data : size;
        }
        const void* cr = std::memchr(data + start, '\r', size_t(lf - start));
        if (cr) {
            const qsizetype at = static_cast<const char*>(cr) - data;
            take(text.sliced(start, at - start));
            start = at + 1 < size && data[at + 1] == '\n' ? at + 2 : at + 1;
        } else {
            take(text.sliced(start, lf - start));
            start = lf + 1;
        }
    }
}

// The entry of one line: the line is trimmed of bytes up to 0x20, then the
// entry starts after the first "$" and is (position of the first ";") - 2
// bytes long, counted from 1, cut at the end of the line. A line without both
// marks, or whose entry is blank, has none (an empty view). The entry itself
// is not trimmed.
QByteArrayView entry(QByteArrayView line);

// What a playlist file holds.
struct Contents {
    bool exists = false;
    qsizetype lineCount = 0;
    QStringList entries;
};

// Reads the file at `path`, a leading UTF-8 byte-order mark skipped. A
// missing file gives `exists` false. A file that
// exists but cannot be read throws AppError("Cannot open file <path>"); a
// FIFO, socket or device is never opened (DataFile).
Contents read(const QString& path);

// The entries the editor opens with. A missing file is first created empty
// (zero bytes). Throws AppError("Cannot create file <path>") when it cannot
// be, and AppError("Cannot open file <path>") when the file cannot be read.
QStringList openForEditing(const QString& path);

// Whether a line of the file can hold `path` whole: a line end would split it
// and ";" would end it.
bool canHold(const QString& path);

// Writes `entries` to `path`, replacing the whole file at once, so a failed
// write leaves the old file as it was; through a link only to the user's own
// file (DataFile). Throws AppError("Cannot create file <path>") when the file
// cannot be written.
void write(const QString& path, const QStringList& entries);

} // namespace PlaylistFile

// Empties `PlayList` and fills it with the entries of the playlist file at
// `path`. False when the file is missing or has no lines; true otherwise, even
// when no line has an entry.
bool ReadPlayList(const QString& path, QStringList& PlayList);
