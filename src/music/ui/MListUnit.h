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
// "Mlist.txt" on leaving, or left unsaved. It holds nothing but its list and
// the folder import window that sits over it. Its controls come from
// MListUnit.ui.
class TMListForm : public QDialog, public Ui::TMListForm, public PendingChanges {
    Q_OBJECT
public:
    explicit TMListForm(const Platform& platform, QWidget* parent = nullptr);
    ~TMListForm() override;

    // The folder import window, opened by "讀入目錄".
    TLoadDirForm& loadDirForm() { return *m_loadDir; }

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
    // Shows the window modally with `entries` as its list and waits until it
    // closes.
    void edit(const QStringList& entries);
    // Adds paths at the list's end, each shown as readable as it can be.
    void addEntries(const QStringList& paths);
    // While the window is open, a list that differs from the file is saved
    // to it.
    QString savePending() override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setUpControls();
    void wireEvents();

    const Platform m_platform;
    TLoadDirForm* const m_loadDir;
    // Where the import window opens: the user's music folder the first time,
    // then the folder it was left on.
    QString m_importFolder;
};
