// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/FileIcons.h"

#include <QTreeView>

class FolderTreeModel;
class TFileList;

// The folder tree of the folder import window: the drives at the top, each
// folder's subfolders below it, read when it is opened (see FolderTreeModel).
// Selecting a folder lists it in the linked file list. The selection stays
// visible while the tree does not have the focus; names cannot be edited.
class TDirTree : public QTreeView {
    Q_OBJECT
public:
    explicit TDirTree(QWidget* parent = nullptr);

    void setFileList(TFileList* list) { m_fileList = list; }
    // Selects the folder of `path`, made absolute, or its nearest existing
    // parent, once the folders on the way have been read: their nodes are
    // opened and the folder is scrolled into view. Selecting the folder that
    // is selected already changes nothing.
    void selectPath(const QString& path);
    // The selected folder's full path, without a trailing separator but for
    // "/"; empty when none is selected.
    QString selectedPath() const;
    // Forgets every folder read so far and reads the drives again.
    void refresh();
    // Whether a selectPath() is still on its way to its folder.
    bool locating() const;

    // Reads folders through `model` from now on; the tree takes it.
    void setFolderModel(FolderTreeModel* model);
    FolderTreeModel* folderModel() const { return m_model; }

    // Scrolls up or down to the folder, and sideways only as far as its name
    // needs to be seen.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    // A selectPath() has arrived at its folder.
    void pathSelected(const QString& path);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void select(const QModelIndex& index);
    void showName(const QModelIndex& index);

    FolderTreeModel* m_model = nullptr;
    TFileList* m_fileList = nullptr;
    FileIcons m_icons;
    // The folder selectPath() arrived at is kept in view.
    bool m_following = false;
};
