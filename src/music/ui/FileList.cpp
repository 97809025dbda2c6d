// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/ui/FileList.h"

#include "music/FileListModel.h"
#include "widgets/FocusMark.h"
#include "widgets/ItemDelegate.h"

TFileList::TFileList(QWidget* parent) : QListView(parent) {
    m_delegate = new ItemDelegate(
        0,
        [this](const QModelIndex& index) { return m_icons.forFileName(index.data().toString()); },
        this);
    setItemDelegate(m_delegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row alike: ten thousand names are laid out without measuring each.
    setUniformItemSizes(true);
    setFileModel(new FileListModel(this));
    FocusMark::markEmptyView(*this);
}

void TFileList::setFileModel(FileListModel* model) {
    // Read before `m_model` is replaced; on the first call, from the constructor, there is no
    // model yet and the mask stays empty.
    const QString mask = m_model ? m_model->mask() : QString();
    FileListModel* old = m_model;
    m_model = model;
    m_model->setParent(this);
    // The old mask carries over only when the new model has none of its own, so a model set up
    // with its own mask keeps it.
    if (!mask.isEmpty() && m_model->mask().isEmpty())
        m_model->setMask(mask);
    // setModel() gives the view a fresh selection model without deleting the old one, so it is
    // taken here and deleted below.
    QItemSelectionModel* oldSelection = selectionModel();
    setModel(m_model);
    connect(m_model, &FileListModel::listed, this, &TFileList::listed);
    connect(m_model, &FileListModel::checked, this, &TFileList::checked);
    // Both go only after setModel(), once the view no longer refers to them.
    delete oldSelection;
    delete old;
}

QString TFileList::mask() const {
    return m_model->mask();
}

void TFileList::setMask(const QString& mask) {
    m_model->setMask(mask);
}

int TFileList::itemHeight() const {
    return m_delegate->height();
}

void TFileList::setItemHeight(int height) {
    m_delegate->setHeight(height);
    // With uniform item sizes the row size is measured once, so a new height shows only after the
    // rows are laid out again.
    doItemsLayout();
}

void TFileList::setDirectory(const QString& folder) {
    m_model->setFolder(folder);
}

QString TFileList::directory() const {
    return m_model->folder();
}

const QStringList& TFileList::entries() const {
    return m_model->names();
}

bool TFileList::busy() const {
    return m_model->busy();
}

int TFileList::error() const {
    return m_model->error();
}

void TFileList::checkFiles(const QStringList& paths) {
    m_model->checkFiles(paths);
}

void TFileList::cancelCheck() {
    m_model->cancelCheck();
}
