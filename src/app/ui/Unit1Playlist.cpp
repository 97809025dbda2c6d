// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Unit1.h"

#include "core/Texts.h"
#include "music/PlaylistFile.h"
#include "music/ui/MListUnit.h"

void TForm1::ImgBtn3Click() {
    if (!m_mlistForm)
        return;
    TMListForm& editor = *m_mlistForm;
    // Every opening shows the file as it is now; what was left unsaved is gone.
    editor.ListBox1->clear();
    editor.ListBox1->addItems(
        PlaylistFile::openForEditing(m_platform.appDir.file(Texts::PlaylistFileName)));
    editor.showModal();
}
