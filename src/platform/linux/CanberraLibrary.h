// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/RuntimeLibrary.h"

#include <QtGlobal>

struct ca_context;

// The functions of libcanberra that the bell and the alarm tone call, looked
// up at their first sound, so that a program that never sounds never loads
// the library.
class CanberraLibrary {
public:
    // Loads the library at the first call; later calls answer as the first
    // did. A library that cannot be loaded is told once, in the log.
    bool load();

    int (*create)(ca_context**) = nullptr;
    int (*changeProps)(ca_context*, ...) = nullptr;
    int (*play)(ca_context*, quint32, ...) = nullptr;
    int (*playing)(ca_context*, quint32, int*) = nullptr;
    int (*cancel)(ca_context*, quint32) = nullptr;
    int (*destroy)(ca_context*) = nullptr;

private:
    bool m_tried = false;
    RuntimeLibrary m_library;
};
