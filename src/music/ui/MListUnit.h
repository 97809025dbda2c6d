// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PendingChanges.h"
#include "platform/OpenDialog.h"
#include "platform/Platform.h"
#include "ui_MListUnit.h"
#include "widgets/ImageList.h"

#include <QDialog>

class QMenu;
class TLoadDirForm;

// "音樂清單": the playlist being edited, one path per item, with files added
// one at a time or a folder's at once, removed, cleared, and saved to
// "Mlist.txt" on leaving, or left unsaved. It holds nothing but its list.
// Its controls come from MListUnit.ui.
class TMListForm : public QDialog, public Ui::TMListForm, public PendingChanges {
    Q_OBJECT
public:
    explicit TMListForm(const Platform& platform, QWidget* parent = nullptr);
    ~TMListForm() override;

    // The folder import window, created after this one.
    void setLoadDirForm(TLoadDirForm* form) { m_loadDir = form; }

    QMenu* PopupMenu1;
    TOpenDialog OpenDialog1;
    const ImageList ImageList1;

    void N1Click();
    void N2Click();
    void ClearBtnClick();
    void LoadBtnClick();
    void SaveBtnClick();
    void ImgBtn1Click();

    // The list's items, first to last.
    QStringList items() const;
    // Shows the window modally and waits until it closes.
    void showModal();
    // While the window is open, a list that differs from the file is saved
    // to it.
    QString savePending() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setUpControls();
    void wireEvents();

    const Platform m_platform;
    TLoadDirForm* m_loadDir = nullptr;
};
