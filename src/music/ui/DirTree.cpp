// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/ui/DirTree.h"

#include "music/FolderTreeModel.h"
#include "music/ui/FileList.h"
#include "widgets/FocusMark.h"
#include "widgets/ItemDelegate.h"

#include <QHeaderView>
#include <QScrollBar>

namespace {
FileIcons::Place placeOf(FolderTreeModel::Kind kind) {
    switch (kind) {
    case FolderTreeModel::Kind::Root:
        return FileIcons::Place::Root;
    case FolderTreeModel::Kind::Removable:
        return FileIcons::Place::Removable;
    case FolderTreeModel::Kind::Network:
        return FileIcons::Place::Network;
    case FolderTreeModel::Kind::Optical:
        return FileIcons::Place::Optical;
    case FolderTreeModel::Kind::Folder:
        break;
    }
    return FileIcons::Place::Folder;
}
} // namespace

TDirTree::TDirTree(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    // As wide as the names: deep folders scroll sideways instead of being cut.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new ItemDelegate(
        0,
        [this](const QModelIndex& index) {
            return m_icons.of(
                placeOf(index.data(FolderTreeModel::KindRole).value<FolderTreeModel::Kind>()));
        },
        this));
    // The selected folder shows as selected also while the focus is
    // elsewhere, on the file list or a button.
    QPalette p = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    setPalette(p);
    setFolderModel(new FolderTreeModel(this));
    FocusMark::markEmptyView(*this);
    // Folders read after a selectPath() widen the column and add rows, and a
    // scroll bar that comes takes room: the folder stays in view until the
    // user moves about the tree.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(
            bar, &QScrollBar::rangeChanged, this,
            [this] {
                if (m_following && currentIndex().isValid())
                    scrollTo(currentIndex());
            },
            Qt::QueuedConnection);
        connect(bar, &QScrollBar::actionTriggered, this, [this] { m_following = false; });
    }
}

void TDirTree::setFolderModel(FolderTreeModel* model) {
    FolderTreeModel* old = m_model;
    QItemSelectionModel* oldSelection = selectionModel();
    m_model = model;
    m_model->setParent(this);
    setModel(m_model);
    connect(m_model, &FolderTreeModel::located, this, &TDirTree::select);
    delete oldSelection;
    delete old;
}

void TDirTree::selectPath(const QString& path) {
    m_model->locate(path);
}

QString TDirTree::selectedPath() const {
    return m_model->path(currentIndex());
}

void TDirTree::refresh() {
    m_model->reload();
    if (m_fileList)
        m_fileList->setDirectory(QString());
}

bool TDirTree::locating() const {
    return m_model->locating();
}

void TDirTree::select(const QModelIndex& index) {
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        expand(up);
    setCurrentIndex(index);
    scrollTo(index, PositionAtCenter);
    m_following = true;
    Q_EMIT pathSelected(m_model->path(index));
}

void TDirTree::mousePressEvent(QMouseEvent* event) {
    m_following = false;
    QTreeView::mousePressEvent(event);
}

void TDirTree::keyPressEvent(QKeyEvent* event) {
    m_following = false;
    QTreeView::keyPressEvent(event);
}

void TDirTree::wheelEvent(QWheelEvent* event) {
    m_following = false;
    QTreeView::wheelEvent(event);
}

void TDirTree::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // Qt's own sideways scroll shows the column's start, which for a deep
    // folder in a wide column is far to the left of its name.
    QScrollBar* sideways = horizontalScrollBar();
    const int kept = sideways->value();
    QTreeView::scrollTo(index, hint);
    sideways->setValue(kept);
    if (index.isValid())
        showName(index);
}

void TDirTree::showName(const QModelIndex& index) {
    executeDelayedItemsLayout();
    const QRect item = visualRect(index);
    const int nameEnd = item.left() + sizeHintForIndex(index).width();
    if (item.left() >= 0 && nameEnd <= viewport()->width())
        return;
    // The name from its start, with one level of the way before it.
    QScrollBar* sideways = horizontalScrollBar();
    sideways->setValue(sideways->value() + item.left() - indentation());
}

void TDirTree::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    // No folder selected, no files: the list never shows another folder's.
    if (m_fileList)
        m_fileList->setDirectory(m_model->path(current));
}
