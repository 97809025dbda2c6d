// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notes/Notebook.h"
#include "platform/Platform.h"
#include "ui_PapeUnit.h"
#include "widgets/ImageList.h"

#include <QDialog>

// "輸入便箋": the one place where a note's due date-time, title and content
// are entered, for a new note or for the notebook's current note. A view
// over the notebook, whose rules judge and store what is entered. Its
// controls come from PapeUnit.ui.
class TPageForm : public QDialog, public Ui::TPageForm {
    Q_OBJECT
public:
    TPageForm(const Platform& platform, Notebook& notebook, QWidget* parent = nullptr);

    const ImageList ImageList1;

    // Opens modally for a new note due on `date`, or for the current note
    // (nothing opens when there is none); returns once the dialog has closed.
    void editNew(QDate date);
    void editCurrent();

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
    void fill(const Notebook::Entry& entry);
    Notebook::Entry entry() const;

    const Platform m_platform;
    Notebook& m_notebook;
};
