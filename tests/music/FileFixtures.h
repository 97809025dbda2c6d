// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "music/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTest>
#include <condition_variable>
#include <csignal>
#include <functional>
#include <mutex>
#include <sys/resource.h>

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

// Builds a folder tree under `top`: names ending in "/" are folders, others
// empty files.
inline bool makeTree(const QString& top, const QStringList& names) {
    for (const QString& name : names) {
        const QString path = top + u'/' + name;
        if (name.endsWith(u'/')) {
            if (!QDir().mkpath(path))
                return false;
        } else {
            QDir().mkpath(path.left(path.lastIndexOf(u'/')));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}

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
    QStringList files(const QString& folder, const FolderListing::Mask& mask) const override {
        wait(folder);
        return Source::files(folder, mask);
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
