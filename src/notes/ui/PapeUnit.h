#pragma once

#include "platform/Platform.h"
#include "widgets/ImageList.h"

#include <QDialog>

class ImgBtn;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TNoteForm;
class UpDown;

// "輸入便箋": the one place where a note's due date-time, title and content
// are entered. The notebook fills the controls and opens it modally, for a
// new note or for the store's current record (its NoteEditMode says which);
// a valid save writes the note into the store and posts it.
class TPageForm : public QDialog {
    Q_OBJECT
public:
    TPageForm(const Platform& platform, TNoteForm& noteForm, QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* edtTitle;
    ImgBtn* btnSave;
    QLabel* Label2;
    QDateEdit* DateTimePicker1;
    QLabel* Label3;
    QLineEdit* Edit1;
    UpDown* UpDown1;
    QLineEdit* Edit2;
    UpDown* UpDown2;
    QLineEdit* Edit3;
    UpDown* UpDown3;
    QLabel* Label4;
    QPlainTextEdit* mmoContent;
    const ImageList ImageList1;

    // The content box's text, its lines joined by CR LF.
    QString content() const;
    // Any line breaks (CR LF, LF or CR) start a new line in the box.
    void setContent(const QString& text);

    void btnSaveClick();
    void FormClose();
    void FormHide();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();

    const Platform m_platform;
    TNoteForm& m_noteForm;
};
