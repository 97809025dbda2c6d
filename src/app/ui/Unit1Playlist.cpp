// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Unit1.h"

#include "core/Names.h"
#include "music/PlaylistFile.h"

// The editor opens on the playlist file in the program's folder as it reads now; Q_EMIT returns
// once the editor has closed.
void TForm1::ImgBtn3Click() {
    Q_EMIT playlistEditRequested(
        PlaylistFile::openForEditing(m_platform.appDir.file(Names::playlistFile)));
}
