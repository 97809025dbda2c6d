// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "music/Background.h"
#include "music/Drives.h"
#include "music/FolderListing.h"

#include <QAbstractItemModel>
#include <memory>
#include <vector>

// The folder tree of the folder import window: the drives at the top, each
// folder's subfolders below it, read when the folder is first opened. Every
// read of the disk happens away from the user-interface thread, so a slow or
// dead network mount holds up only its own node; the tree shows a folder once
// it has been read, and whether it has subfolders of its own once that is
// known.
class FolderTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role { PathRole = Qt::UserRole + 1, KindRole };
    // What a node is, for its picture.
    enum class Kind { Folder, Root, Removable, Network, Optical };
    Q_ENUM(Kind)

    using DriveSource = std::function<QList<Drives::Drive>()>;
    explicit FolderTreeModel(QObject* parent = nullptr);
    // `work`, if any, counts the reads under way.
    FolderTreeModel(std::shared_ptr<const FolderListing::Source> source, DriveSource drives,
                    std::shared_ptr<WorkCount> work = nullptr, QObject* parent = nullptr);
    ~FolderTreeModel() override;

    // Forgets every folder read so far and reads the drives again.
    void reload();
    // The node's full path: no trailing separator except for "/".
    QString path(const QModelIndex& index) const;
    // The node of a folder already in the tree, or an invalid index.
    QModelIndex indexOf(const QString& path) const;
    // Finds `path` made absolute, or its nearest existing parent, reading the
    // folders on the way; `located` gives its node. A folder on the way that
    // is not shown (hidden, or in a folder that cannot be read) is added. A
    // later call, or reload(), supersedes an earlier one.
    void locate(const QString& path);
    // Whether any read of this tree is still to come.
    bool busy() const { return m_pending > 0; }
    // Whether a locate() is still on its way to its folder.
    bool locating() const { return m_locateWanted; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void located(const QModelIndex& index);
    // A folder's subfolders have been read (`parent` invalid: the drives).
    void folderRead(const QModelIndex& parent);

private:
    struct Node;
    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    void read(Node* node);
    void probe(Node* node);
    Node* driveOf(const QString& path) const;
    static std::unique_ptr<Node> newChild(Node* node, const QString& name, int row);
    Node* insertChild(Node* node, const QString& name);
    void stepLocate();

    std::shared_ptr<const FolderListing::Source> m_source;
    DriveSource m_drives;
    std::unique_ptr<Node> m_root;
    // Bumped by reload(): results for an older tree are dropped.
    quint64 m_generation = 0;
    int m_pending = 0;
    QString m_target;
    quint64 m_locateJob = 0;
    bool m_locating = false;
    bool m_locateWanted = false;
    Background m_background;
};
