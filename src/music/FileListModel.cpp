// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/FileListModel.h"

#include "core/FileName.h"

// This constructor uses its own default Source and counts no work.
FileListModel::FileListModel(QObject* parent)
    : FileListModel(std::make_shared<FolderListing::Source>(), nullptr, parent) {}

FileListModel::FileListModel(std::shared_ptr<const FolderListing::Source> source,
                             std::shared_ptr<WorkCount> work, QObject* parent)
    : QAbstractListModel(parent), m_source(std::move(source)), m_background(this, std::move(work)) {
}

void FileListModel::setMask(const QString& mask) {
    m_maskText = mask;
    // m_maskText keeps the text as given for mask(); m_mask holds the parsed patterns that reads
    // use.
    m_mask = FolderListing::Mask(mask);
    // With no folder set, a new mask lists nothing and emits no listed().
    if (!m_folder.isEmpty())
        list();
}

void FileListModel::setFolder(const QString& folder) {
    m_folder = folder;
    list();
}

void FileListModel::list() {
    // Entries of the folder shown before must never pass for this one's.
    if (!m_names.isEmpty()) {
        // The model is reset only when rows exist, so an empty list sends no reset.
        beginResetModel();
        m_names.clear();
        endResetModel();
    }
    m_error = 0;
    // Each listing takes a new ticket. A read that ends after a later one has started finds a
    // ticket that no longer matches, and its result is dropped.
    const quint64 ticket = ++m_ticket;
    m_busy = !m_folder.isEmpty();
    if (!m_busy) {
        // An empty folder is finished at once: the list stays empty and listed() fires without any
        // read.
        Q_EMIT listed();
        return;
    }
    // The read gets copies of source, folder and mask, so a later setFolder or setMask cannot
    // change what it reads.
    m_background.run<FolderListing::Files>([source = m_source, folder = m_folder,
                                            mask = m_mask] { return source->files(folder, mask); },
                                           [this, ticket](FolderListing::Files files) {
                                               if (ticket != m_ticket)
                                                   return;
                                               m_busy = false;
                                               m_error = files.error;
                                               beginResetModel();
                                               m_names = std::move(files.names);
                                               endResetModel();
                                               Q_EMIT listed();
                                           });
}

void FileListModel::checkFiles(const QStringList& paths) {
    // This works like list(). cancelCheck() also advances m_checkTicket, so a pending answer is
    // dropped.
    const quint64 ticket = ++m_checkTicket;
    m_background.run<QStringList>(
        [source = m_source, paths] { return source->existingFiles(paths); },
        [this, ticket](QStringList existing) {
            if (ticket == m_checkTicket)
                Q_EMIT checked(existing);
        });
}

int FileListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_names.size());
}

QVariant FileListModel::data(const QModelIndex& index, int role) const {
    // The row check guards an index made before the list was emptied.
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return FileName::shown(m_names[index.row()]);
    return {};
}
