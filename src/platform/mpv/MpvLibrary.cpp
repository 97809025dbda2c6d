// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/MpvLibrary.h"

#include <QFile>
#include <dlfcn.h>
#include <sys/mman.h>

namespace {
struct Mapping {
    quintptr start = 0;
    quintptr end = 0;
    bool writable = false;
    // Pages of the mapping that the process wrote to (its own copies).
    qint64 anonymousKb = 0;
    QByteArray file;
};

// The process's mappings; with `details`, from smaps with their page counts.
QList<Mapping> mappings(bool details) {
    QList<Mapping> list;
    QFile maps(details ? QStringLiteral("/proc/self/smaps") : QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return list;
    const QList<QByteArray> lines = maps.readAll().split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("Anonymous:") && !list.isEmpty()) {
            list.last().anonymousKb = line.mid(10).trimmed().split(' ').value(0).toLongLong();
            continue;
        }
        // "start-end perms offset dev inode path"
        const QList<QByteArray> fields = line.simplified().split(' ');
        const QList<QByteArray> range = fields.value(0).split('-');
        if (fields.size() < 5 || range.size() != 2 || fields[1].size() != 4)
            continue;
        Mapping m;
        m.start = range[0].toULongLong(nullptr, 16);
        m.end = range[1].toULongLong(nullptr, 16);
        m.writable = fields[1].contains('w');
        m.file = fields.value(5);
        list << m;
    }
    return list;
}

QSet<QByteArray> mappedFiles() {
    QSet<QByteArray> files;
    for (const Mapping& m : mappings(false))
        files.insert(m.file);
    return files;
}
} // namespace

std::unique_ptr<MpvLibrary> MpvLibrary::load(const QString& fileName, QString& error) {
    QSet<QByteArray> before = mappedFiles();
    // Lazy binding: of the thousands of functions the library and its
    // dependencies import, an audio player calls few.
    void* handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    std::unique_ptr<MpvLibrary> lib(new MpvLibrary(handle, std::move(before)));
    bool complete = true;
    const auto resolve = [&](auto& function, const char* name) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function && complete) {
            complete = false;
            error = QString::fromLocal8Bit(dlerror());
        }
    };
    resolve(lib->create, "mpv_create");
    resolve(lib->initialize, "mpv_initialize");
    resolve(lib->terminateDestroy, "mpv_terminate_destroy");
    resolve(lib->setOptionString, "mpv_set_option_string");
    resolve(lib->setWakeupCallback, "mpv_set_wakeup_callback");
    resolve(lib->waitEvent, "mpv_wait_event");
    resolve(lib->errorString, "mpv_error_string");
    resolve(lib->command, "mpv_command");
    resolve(lib->commandRet, "mpv_command_ret");
    resolve(lib->freeNodeContents, "mpv_free_node_contents");
    resolve(lib->free, "mpv_free");
    resolve(lib->observeProperty, "mpv_observe_property");
    resolve(lib->getProperty, "mpv_get_property");
    resolve(lib->getPropertyString, "mpv_get_property_string");
    resolve(lib->setProperty, "mpv_set_property");
    if (!complete)
        return nullptr;
    return lib;
}

MpvLibrary::~MpvLibrary() {
    dlclose(m_handle);
    // A read-only file mapping that the process never wrote to holds nothing
    // but the file's own pages: dropping them loses nothing, and whatever is
    // touched again is read back from the file.
    for (const Mapping& m : mappings(true)) {
        if (!m.writable && m.anonymousKb == 0 && m.file.startsWith('/') &&
            !m_filesBefore.contains(m.file))
            madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED);
    }
}
