// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <memory>
#include <mpv/client.h>

// The functions of libmpv that the audio backend calls, looked up in the
// library at run time. The program never links libmpv: mapping it drags in
// some two hundred libraries (codecs, audio outputs, renderers), which are
// wanted only while music plays.
class MpvLibrary {
public:
    // The soname of the client API major version the headers describe.
    static constexpr const char* kDefaultName = "libmpv.so.2";

    // The loaded library, or nullptr with the loader's reason in `error`.
    static std::unique_ptr<MpvLibrary> load(const QString& fileName, QString& error);
    // Unloads the library and what it brought in. Some of its dependencies
    // refuse to be unloaded; nothing of the program calls into them, so the
    // pages of theirs that loading touched are handed back to the kernel.
    ~MpvLibrary();
    MpvLibrary(const MpvLibrary&) = delete;
    MpvLibrary& operator=(const MpvLibrary&) = delete;

    decltype(&::mpv_create) create = nullptr;
    decltype(&::mpv_initialize) initialize = nullptr;
    decltype(&::mpv_terminate_destroy) terminateDestroy = nullptr;
    decltype(&::mpv_set_option_string) setOptionString = nullptr;
    decltype(&::mpv_set_wakeup_callback) setWakeupCallback = nullptr;
    decltype(&::mpv_wait_event) waitEvent = nullptr;
    decltype(&::mpv_error_string) errorString = nullptr;
    decltype(&::mpv_command) command = nullptr;
    decltype(&::mpv_command_ret) commandRet = nullptr;
    decltype(&::mpv_free_node_contents) freeNodeContents = nullptr;
    decltype(&::mpv_free) free = nullptr;
    decltype(&::mpv_observe_property) observeProperty = nullptr;
    decltype(&::mpv_get_property) getProperty = nullptr;
    decltype(&::mpv_get_property_string) getPropertyString = nullptr;
    decltype(&::mpv_set_property) setProperty = nullptr;

private:
    MpvLibrary(void* handle, QSet<QByteArray> filesBefore)
        : m_handle(handle), m_filesBefore(std::move(filesBefore)) {}

    void* m_handle;
    // The files the process had mapped before the library was loaded.
    const QSet<QByteArray> m_filesBefore;
};
