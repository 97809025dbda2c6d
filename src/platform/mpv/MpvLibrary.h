// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RuntimeLibrary.h"

#include <QString>
#include <memory>
#include <mpv/client.h>

// The functions of libmpv that the music helper calls, looked up in the
// library at run time. The program never links libmpv: mapping it drags in
// some two hundred libraries (codecs, audio outputs, renderers), which are
// wanted only while music plays, and then only in the helper.
class MpvLibrary {
public:
    // The soname of the client API major version the headers describe.
    static constexpr const char* kDefaultName = "libmpv.so.2";

    // The loaded library, or nullptr with the loader's reason in `error`.
    static std::unique_ptr<MpvLibrary> load(const QString& fileName, QString& error);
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
    MpvLibrary() = default;

    RuntimeLibrary m_library;
};
