// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notes/NoteStore.h"
#include "platform/Platform.h"
#include "ui_NoteUnit.h"
#include "widgets/ImageList.h"

#include <QDialog>

class QMenu;
class ReminderLists;
class TPageForm;

// "便箋本": every note in a read-only grid, added, edited, deleted and cleared
// in the store in memory, then saved to note.dat and left, or left unsaved.
// It owns the note store and fills the reminder lists. Its controls come from
// NoteUnit.ui.
class TNoteForm : public QDialog, public Ui::TNoteForm {
    Q_OBJECT
public:
    TNoteForm(const Platform& platform, ReminderLists& reminders, QWidget* parent = nullptr);
    ~TNoteForm() override;

    // The entry dialog, created after this window.
    void setPageForm(TPageForm* page) { m_page = page; }

    NoteStore NoteTable1;
    bool NoteEditMode = false;

    QMenu* PopupMenu1;
    const ImageList ImageList1;

    void FormCreate();
    void readdatestr();
    void NoteAddClick();
    void NoteEditClick();
    void NoteDeleteClick();
    void ImgBtn4Click();
    void SaveBtnClick();
    void ImgBtn1Click();

    // Loads note.dat again, dropping unsaved changes. A missing file gives an
    // empty notebook, which the next save creates.
    void reloadNotes();
    // Shows the window modally and waits until it closes.
    void showModal();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setUpControls();
    void buildMenu();
    void wireEvents();
    QString notePath() const;
    // Empty or closed: both cursor flags set.
    bool storeEmpty() const { return NoteTable1.bof() && NoteTable1.eof(); }

    const Platform m_platform;
    ReminderLists& m_reminders;
    TPageForm* m_page = nullptr;
};
