// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notes/NoteStore.h"
#include "platform/Platform.h"
#include "ui_NoteUnit.h"
#include "widgets/ImageList.h"

#include <QDialog>

class QMenu;
class Notebook;
class NoteWindows;

// "便箋本": every note in a read-only grid, added, edited, deleted and cleared
// in the notebook in memory, then saved to note.dat and left, or left
// unsaved. A view over the notebook; the entry dialog is reached through
// `windows`. Its controls come from NoteUnit.ui.
class TNoteForm : public QDialog, public Ui::TNoteForm {
    Q_OBJECT
public:
    TNoteForm(const Platform& platform, Notebook& notebook, NoteWindows& windows,
              QWidget* parent = nullptr);
    ~TNoteForm() override;

    // The notebook's store, which the grid shows.
    NoteStore& NoteTable1;

    QMenu* PopupMenu1;
    const ImageList ImageList1;

    void NoteAddClick();
    void NoteEditClick();
    void NoteDeleteClick();
    void ImgBtn4Click();
    void SaveBtnClick();
    void ImgBtn1Click();

    // Shows the window modally and waits until it closes.
    void showModal();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void done(int result) override;

private:
    void setUpControls();
    void buildMenu();
    void wireEvents();

    const Platform m_platform;
    Notebook& m_notebook;
    NoteWindows& m_windows;
};
