// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/Drives.h"

#include "core/FileName.h"
#include "music/FolderListing.h"

#include <QFile>
#include <QSet>
#include <QStringList>

namespace Drives {

namespace {
// Interfaces of the kernel, not volumes of files, wherever they are mounted.
const QSet<QString> kKernelTypes = {
    QStringLiteral("autofs"),      QStringLiteral("binfmt_misc"),    QStringLiteral("bpf"),
    QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),        QStringLiteral("configfs"),
    QStringLiteral("debugfs"),     QStringLiteral("devpts"),         QStringLiteral("devtmpfs"),
    QStringLiteral("efivarfs"),    QStringLiteral("fusectl"),        QStringLiteral("hugetlbfs"),
    QStringLiteral("mqueue"),      QStringLiteral("nsfs"),           QStringLiteral("proc"),
    QStringLiteral("pstore"),      QStringLiteral("rpc_pipefs"),     QStringLiteral("securityfs"),
    QStringLiteral("selinuxfs"),   QStringLiteral("sysfs"),          QStringLiteral("tracefs"),
    QStringLiteral("fuse.portal"), QStringLiteral("fuse.gvfsd-fuse")};

// Network file systems, matched by exact type name; a mount of one of these becomes a Network
// drive wherever it is mounted, even under /media.
const QSet<QString> kNetworkTypes = {
    QStringLiteral("nfs"),           QStringLiteral("nfs4"),        QStringLiteral("cifs"),
    QStringLiteral("smb3"),          QStringLiteral("smbfs"),       QStringLiteral("ncpfs"),
    QStringLiteral("afs"),           QStringLiteral("9p"),          QStringLiteral("ceph"),
    QStringLiteral("glusterfs"),     QStringLiteral("davfs"),       QStringLiteral("fuse.sshfs"),
    QStringLiteral("fuse.rclone"),   QStringLiteral("fuse.davfs2"), QStringLiteral("fuse.s3fs"),
    QStringLiteral("fuse.glusterfs")};

const QSet<QString> kOpticalTypes = {QStringLiteral("iso9660"), QStringLiteral("udf")};

// The places desktops and users mount removable media: /media/NAME,
// /media/USER/NAME, /run/media/USER/NAME and /mnt/NAME.
bool isMediaPlace(const QString& point) {
    // Empty parts are skipped, so "/media//usb/" splits as ["media", "usb"], the same as
    // "/media/usb".
    const QStringList parts = point.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    // "/media/NAME" gives two parts and "/media/USER/NAME" three; "/media" alone or anything
    // deeper is not a place of media.
    if (parts[0] == u"media")
        return parts.size() == 2 || parts.size() == 3;
    if (parts[0] == u"mnt")
        return parts.size() == 2;
    // "/run/media/USER/NAME" must be exactly four parts; "/run/media/USER" alone gives three and
    // fails.
    return parts.size() == 4 && parts[0] == u"run" && parts[1] == u"media";
}

bool isUnder(const QString& point, QStringView top) {
    // The slash check keeps "/devices" from counting as under "/dev", while "/dev" itself and
    // "/dev/shm" both do.
    return point.startsWith(top) && (point.size() == top.size() || point.at(top.size()) == u'/');
}

// Undoes the table's octal escapes ("\040" for a space).
QByteArray unescape(QByteArrayView field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // Only a first digit from 0 to 3 is taken, so three octal digits never exceed 0377 and fit
        // one byte: "\040" becomes 32, a space. The bound requires all three digits inside the
        // field.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3') {
            bool ok = false;
            const int code = field.sliced(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out += char(code);
                // Together with the loop's own increment, this moves past the backslash and its
                // three digits.
                i += 3;
                continue;
            }
        }
        // A backslash not followed by three octal digits is copied as it stands.
        out += field[i];
    }
    return out;
}
} // namespace

QList<Mount> parseMountInfo(QByteArrayView text) {
    QList<Mount> mounts;
    for (QByteArrayView line : QByteArray::fromRawData(text.data(), text.size()).split('\n')) {
        // ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER
        const QList<QByteArray> fields = line.toByteArray().split(' ');
        // Example: "25 1 8:1 / /media/usb rw shared:1 - vfat /dev/sdb1 rw" has "-" at index 7, so
        // the point is "/media/usb" (index 4) and the type is "vfat" (index 8).
        const qsizetype dash = fields.indexOf("-");
        // The six fixed fields put the separator at index 6 or later, and a type must follow it;
        // an empty or cut line (dash -1) is dropped.
        if (dash < 6 || dash + 1 >= fields.size())
            continue;
        mounts << Mount{FileName::decode(unescape(fields[4])),
                        QString::fromLatin1(unescape(fields[dash + 1]))};
    }
    return mounts;
}

QList<Drive> fromMounts(const QList<Mount>& mounts) {
    QList<Drive> drives;
    QStringList seen;
    for (const Mount& m : mounts) {
        // A size under 2 drops "/" itself, which is added at the end anyway; a point seen before
        // keeps only its first kept mount.
        if (m.point.size() < 2 || !m.point.startsWith(u'/') || seen.contains(m.point))
            continue;
        if (kKernelTypes.contains(m.type) || isUnder(m.point, u"/proc") ||
            isUnder(m.point, u"/sys") || isUnder(m.point, u"/dev"))
            continue;
        // The checks run in this order, so an optical type under /mnt is Optical; a local disk
        // outside the media places, such as one on /home, is no drive.
        Kind kind;
        if (kNetworkTypes.contains(m.type))
            kind = Kind::Network;
        else if (kOpticalTypes.contains(m.type))
            kind = Kind::Optical;
        else if (isMediaPlace(m.point))
            kind = Kind::Removable;
        else
            continue;
        seen << m.point;
        drives << Drive{m.point, kind};
    }
    // The list is sorted before "/" is put in front, so the root stays first whatever its name
    // order.
    std::sort(drives.begin(), drives.end(), [](const Drive& a, const Drive& b) {
        return FolderListing::nameLess(a.path, b.path);
    });
    drives.prepend(Drive{QStringLiteral("/"), Kind::Root});
    return drives;
}

QList<Drive> list() {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    // Without a table only the root is returned, so the tree still has one drive.
    if (!table.open(QIODevice::ReadOnly))
        return {Drive{QStringLiteral("/"), Kind::Root}};
    return fromMounts(parseMountInfo(table.readAll()));
}

} // namespace Drives
