// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "music/FolderImport.h"
#include "platform/Platform.h"
#include "ui_LoadDirUnit.h"

#include <QDialog>

class QSizeGrip;
class QTimer;

// "讀入目錄": a folder tree and the chosen folder's music files; "確定" hands
// every listed file that the playlist can hold and that is still there to
// filesChosen() and closes, "取消" closes. It never writes the playlist file.
// Its controls come from LoadDirUnit.ui; it may be made larger than that.
class TLoadDirForm : public QDialog, public Ui::TLoadDirForm {
    Q_OBJECT
public:
    explicit TLoadDirForm(const Platform& platform, QWidget* parent = nullptr);

    void SkinButton1Click();
    void SkinButton2Click();

    // Reads the folders afresh, selects `folder` (or its nearest existing
    // parent), shows the window modally and waits until it closes.
    void showModal(const QString& folder);
    // Whether "確定" is waiting for the folder's files or for the look that
    // they are still there.
    bool waiting() const { return m_waiting != Waiting::No; }

    // How long "確定" waits for a slow or dead disk before it gives up.
    static constexpr int kWaitMs = 3000;

Q_SIGNALS:
    // "確定" chose these files, full paths in list order.
    void filesChosen(const QStringList& paths);

protected:
    void done(int result) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Waiting { No, ForListing, ForCheck };
    bool listingReady() const;
    void beginWait(Waiting what);
    void endWait();
    void listingArrived();
    void filesChecked(const QStringList& existing);
    void gaveUp();

    const Platform m_platform;
    QSizeGrip* m_grip;
    QList<int> m_designedSplit;
    QTimer* m_waitLimit;
    Waiting m_waiting = Waiting::No;
    FolderImport::Split m_split;
};
