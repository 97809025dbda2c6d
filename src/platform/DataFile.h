// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// The user's data files (the playlist, the notebook) as the program touches
// them. A FIFO, a socket or a device is never opened, so nothing waits on
// one; a name that is a symbolic link is written through only to a regular
// file the user owns. Refusals are AppErrors whose text names the path.
namespace DataFile {

// Throws when `path`, a link followed, is a FIFO, a socket or a device. For
// readers that open the file themselves.
void checkReadable(const QString& path);

// The whole file, a link followed. It is opened without waiting and checked
// to be a regular file before anything is read. A file that cannot be opened
// or read, a folder among them, throws AppError(`failure`, the path in place
// of %1).
QByteArray read(const QString& path, const QString& failure);

// The file a save replaces: `path` itself, or the regular file its link
// leads to when the user owns it (a link to a link is followed to its end).
// Throws when `path` is a link that leads elsewhere (another user's file, a
// folder, a device, nothing), or is itself a FIFO, a socket or a device.
QString saveTarget(const QString& path);

// Replaces the file at `path` (its saveTarget) with `bytes` at once: a new
// file beside it, synced and renamed over it, with the old file's mode; the
// usual mode, less the umask, for a new file. A failure leaves the old file
// whole and throws AppError(`failure`, the path in place of %1).
void write(const QString& path, const QByteArray& bytes, const QString& failure);

} // namespace DataFile
