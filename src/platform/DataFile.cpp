// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DataFile.h"

#include "core/AppError.h"
#include "core/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// A FIFO, a socket or a device: what a data file must never be.
bool isSpecial(mode_t mode) {
    return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

[[noreturn]] void notRegular(const QString& path) {
    throw AppError(Texts::dataFileNotRegular().arg(path));
}

// Writes every byte, through interruptions.
bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}
} // namespace

namespace DataFile {

void checkReadable(const QString& path) {
    struct stat status {};
    if (::stat(native(path).constData(), &status) == 0 && isSpecial(status.st_mode))
        notRegular(path);
}

QByteArray read(const QString& path, const QString& failure) {
    // Looked at before it is opened: opening a device may already act on it.
    checkReadable(path);
    // Never waits, should a FIFO take the file's place meanwhile.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw AppError(failure.arg(path));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0 || S_ISDIR(status.st_mode))
        throw AppError(failure.arg(path));
    if (!S_ISREG(status.st_mode))
        notRegular(path);
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw AppError(failure.arg(path));
        if (n == 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

QString saveTarget(const QString& path) {
    struct stat status {};
    // Nothing there yet, or nothing the program can look at: the save itself
    // says what is wrong.
    if (::lstat(native(path).constData(), &status) != 0)
        return path;
    if (isSpecial(status.st_mode))
        notRegular(path);
    if (!S_ISLNK(status.st_mode))
        return path;
    // The link stays; the file it leads to takes the new contents, but only
    // a regular file of the user's own: a link must not let a save replace
    // a file elsewhere that the user never meant to give the program.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty() || ::stat(native(target).constData(), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        throw AppError(Texts::dataFileForeignLink().arg(path));
    return target;
}

void write(const QString& path, const QByteArray& bytes, const QString& failure) {
    const QString target = saveTarget(path);
    const auto fail = [&] { throw AppError(failure.arg(path)); };
    struct stat old {};
    const bool replacing = ::stat(native(target).constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        fail();
    QString temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = QStringLiteral("%1.new-%2")
                        .arg(target, QString::number(QRandomGenerator::global()->generate(), 36));
        // A new file takes the usual mode, less the umask.
        fd = ::open(native(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100))
            fail();
    }
    bool done = false;
    const auto cleanUp = qScopeGuard([&] {
        if (fd >= 0)
            ::close(fd);
        if (!done)
            ::unlink(native(temporary).constData());
    });
    if ((replacing && ::fchmod(fd, old.st_mode & 07777) != 0) || !writeAll(fd, bytes) ||
        ::fsync(fd) != 0)
        fail();
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 || ::rename(native(temporary).constData(), native(target).constData()) != 0)
        fail();
    done = true;
    // The rename is done either way; a folder that cannot be synced only
    // risks losing it in a power cut, which leaves the old file.
    const int dir = ::open(native(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace DataFile
