// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// The top of the folder tree: "/" and the mounted volumes a user would call
// drives. Read from the kernel's mount table, which answers at once even when a
// network server is gone; no volume is asked anything.
namespace Drives {

enum class Kind { Root, Removable, Network, Optical };

struct Drive {
    QString path;
    Kind kind;
    bool operator==(const Drive&) const = default;
};

struct Mount {
    QString point;
    QString type;
};

// The mounts of a /proc/self/mountinfo text, in its order.
QList<Mount> parseMountInfo(QByteArrayView text);

// "/" first, then each mount point of removable media (under /media, /run/media
// or /mnt), of a network share or of an optical disc, once, in path order
// without regard to case. The kernel's own file systems are never drives.
QList<Drive> fromMounts(const QList<Mount>& mounts);

// The drives of this machine; "/" alone when the mount table cannot be read.
QList<Drive> list();

} // namespace Drives
