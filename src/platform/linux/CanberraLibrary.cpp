// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/CanberraLibrary.h"

#include "platform/Logging.h"

#include <utility>

bool CanberraLibrary::load() {
    if (std::exchange(m_tried, true))
        return m_library.isLoaded();
    // The sound drivers libcanberra loads, and the sound server's client
    // library with its threads, stay once used: it stays with them.
    if (m_library.load({QStringLiteral("libcanberra.so.0")},
                       {
                           {create, "ca_context_create"},
                           {changeProps, "ca_context_change_props"},
                           {play, "ca_context_play"},
                           {playing, "ca_context_playing"},
                           {cancel, "ca_context_cancel"},
                           {destroy, "ca_context_destroy"},
                       },
                       RuntimeLibrary::Unload::Never))
        return true;
    qCWarning(lcMusic, "libcanberra could not be loaded (%s): the X bell rings instead",
              qUtf8Printable(m_library.error()));
    return false;
}
