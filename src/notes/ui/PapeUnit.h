// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"
#include "ui_PapeUnit.h"
#include "widgets/ImageList.h"

#include <QDialog>

class TNoteForm;

// "輸入便箋": the one place where a note's due date-time, title and content
// are entered. The notebook fills the controls and opens it modally, for a
// new note or for the store's current record (its NoteEditMode says which);
// a valid save writes the note into the store and posts it. Its controls come
// from PapeUnit.ui.
class TPageForm : public QDialog, public Ui::TPageForm {
    Q_OBJECT
public:
    TPageForm(const Platform& platform, TNoteForm& noteForm, QWidget* parent = nullptr);

    const ImageList ImageList1;

    // The content box's text, its lines joined by CR LF.
    QString content() const;
    // Any line breaks (CR LF, LF or CR) start a new line in the box.
    void setContent(const QString& text);

    void btnSaveClick();
    void FormClose();
    void FormHide();

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setUpControls();
    void cancelEdit();

    const Platform m_platform;
    TNoteForm& m_noteForm;
};
