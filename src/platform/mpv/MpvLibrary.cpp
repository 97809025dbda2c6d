// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/MpvLibrary.h"

#include <QFile>
#include <dlfcn.h>

std::unique_ptr<MpvLibrary> MpvLibrary::load(const QString& fileName, QString& error) {
    // Lazy binding: of the thousands of functions the library and its
    // dependencies import, an audio player calls few.
    void* handle = dlopen(QFile::encodeName(fileName).constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        error = QString::fromLocal8Bit(dlerror());
        return nullptr;
    }
    std::unique_ptr<MpvLibrary> lib(new MpvLibrary(handle));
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
}
