// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "ui_LoadDirUnit.h"

#include <QDialog>

class TMListForm;

// "讀入目錄": a folder tree and the chosen folder's music files; "確定" adds
// every listed file to the playlist editor's list and closes, "取消" closes.
// It never writes the playlist file. Its controls come from LoadDirUnit.ui.
class TLoadDirForm : public QDialog, public Ui::TLoadDirForm {
    Q_OBJECT
public:
    // `editor` is the window underneath, whose list the files go to.
    TLoadDirForm(const Platform& platform, TMListForm& editor, QWidget* parent = nullptr);

    void SkinButton1Click();
    void SkinButton2Click();

    // Shows the window modally and waits until it closes.
    void showModal();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Platform m_platform;
    TMListForm& m_editor;
};
