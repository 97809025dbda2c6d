// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/FileName.h"
#include "music/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTest>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <functional>
#include <linux/capability.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Runs `write` while no file may grow past `bytes`, as on a disk that fills up
// mid-write.
inline void onAFullDisk(qint64 bytes, const std::function<void()>& write) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit full{rlim_t(bytes), limit.rlim_max};
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    write();
    setrlimit(RLIMIT_FSIZE, &limit);
}

// A file name's bytes as they are on disk, whatever the locale: Big5 names
// from old archives are not UTF-8.
inline QString rawName(const QByteArray& bytes) {
    return FileName::decode(bytes);
}

// Builds a folder tree under `top`: names ending in "/" are folders, others
// empty files. Names keep their bytes (see rawName()).
inline bool makeTree(const QString& top, const QStringList& names) {
    // Each folder on the way, from the top down.
    auto makeFolders = [](const QString& path) {
        for (qsizetype end = 1; end <= path.size(); ++end) {
            if (end < path.size() && path[end] != u'/')
                continue;
            if (mkdir(FileName::encode(path.left(end)).constData(), 0755) != 0 && errno != EEXIST)
                return false;
        }
        return true;
    };
    for (const QString& name : names) {
        const QString path = top + u'/' + name;
        if (name.endsWith(u'/')) {
            if (!makeFolders(path.chopped(1)))
                return false;
        } else {
            if (!makeFolders(path.left(path.lastIndexOf(u'/'))))
                return false;
            const int fd =
                open(FileName::encode(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0)
                return false;
            close(fd);
        }
    }
    return true;
}

// Removes a folder and all it holds, names of any bytes included: Qt's own
// removal cannot name those.
inline void removeTree(const QString& top) {
    nftw(
        FileName::encode(top).constData(),
        [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// While it lives, this thread and the threads it starts cannot read past a
// file's permissions even as root: the two capabilities that let root do so
// are out of their effective set. bites() tells whether a folder without
// permissions is now unreadable to them.
class PermissionsBite {
public:
    PermissionsBite() {
        if (geteuid() != 0)
            return;
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            dropped[cap / 32].effective &= ~(1u << (cap % 32));
        m_dropped = syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~PermissionsBite() {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsBite(const PermissionsBite&) = delete;
    PermissionsBite& operator=(const PermissionsBite&) = delete;

    static bool bites(const QString& closedFolder) {
        DIR* dir = opendir(FileName::encode(closedFolder).constData());
        if (dir)
            closedir(dir);
        return !dir;
    }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};

// Reads the real disk, except that every read of a folder whose path is in
// `dead` waits until release(), as a read on a dead network mount would.
class StalledSource : public FolderListing::Source {
public:
    explicit StalledSource(QSet<QString> dead) : m_dead(std::move(dead)) {}

    QStringList subfolders(const QString& folder) const override {
        wait(folder);
        return Source::subfolders(folder);
    }
    bool hasSubfolders(const QString& folder) const override {
        wait(folder);
        return Source::hasSubfolders(folder);
    }
    FolderListing::Files files(const QString& folder,
                               const FolderListing::Mask& mask) const override {
        wait(folder);
        return Source::files(folder, mask);
    }
    // A look at files in a dead folder waits too.
    QStringList existingFiles(const QStringList& paths) const override {
        for (const QString& path : paths)
            wait(path.section(u'/', 0, -2));
        return Source::existingFiles(paths);
    }
    QString nearestExistingFolder(const QString& path) const override {
        wait(path);
        return Source::nearestExistingFolder(path);
    }

    // Lets every held read go on and waits until they have.
    void release() {
        std::unique_lock lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_held == 0; });
    }
    int held() const {
        const std::lock_guard lock(m_mutex);
        return m_held;
    }

private:
    void wait(const QString& path) const {
        if (!m_dead.contains(path))
            return;
        std::unique_lock lock(m_mutex);
        ++m_held;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        --m_held;
        m_changed.notify_all();
    }

    const QSet<QString> m_dead;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable int m_held = 0;
    bool m_released = false;
};
