// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/MpvLibrary.h"

// The constructor is private, so std::make_unique cannot reach it and a plain new is used.
std::unique_ptr<MpvLibrary> MpvLibrary::load(const QString& fileName, QString& error) {
    std::unique_ptr<MpvLibrary> lib(new MpvLibrary);
    MpvLibrary& l = *lib;
    // Each pair names a member pointer and the exported symbol it is meant to hold; the list
    // covers every function pointer the class declares.
    if (!l.m_library.load({fileName}, {
                                          {l.create, "mpv_create"},
                                          {l.initialize, "mpv_initialize"},
                                          {l.terminateDestroy, "mpv_terminate_destroy"},
                                          {l.setOptionString, "mpv_set_option_string"},
                                          {l.setWakeupCallback, "mpv_set_wakeup_callback"},
                                          {l.waitEvent, "mpv_wait_event"},
                                          {l.errorString, "mpv_error_string"},
                                          {l.command, "mpv_command"},
                                          {l.commandRet, "mpv_command_ret"},
                                          {l.freeNodeContents, "mpv_free_node_contents"},
                                          {l.free, "mpv_free"},
                                          {l.observeProperty, "mpv_observe_property"},
                                          {l.getProperty, "mpv_get_property"},
                                          {l.getPropertyString, "mpv_get_property_string"},
                                          {l.setProperty, "mpv_set_property"},
                                      })) {
        // The reason is copied out now, because returning nullptr destroys lib and the
        // RuntimeLibrary inside it.
        error = l.m_library.error();
        return nullptr;
    }
    return lib;
}
