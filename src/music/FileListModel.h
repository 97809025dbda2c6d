// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "music/Background.h"
#include "music/FolderListing.h"

#include <QAbstractListModel>
#include <QStringList>
#include <memory>

// The music files of one folder as a list of bare names, in name order
// without regard to case. The folder is read away from the user-interface
// thread: a new folder empties the list at once and fills it, in one step,
// when it has been read.
class FileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);
    // `work`, if any, counts the reads and checks under way.
    FileListModel(std::shared_ptr<const FolderListing::Source> source,
                  std::shared_ptr<WorkCount> work = nullptr, QObject* parent = nullptr);

    QString mask() const { return m_maskText; }
    // Patterns joined by ";", such as "*.mp3;*.wma"; lists the folder again.
    void setMask(const QString& mask);
    QString folder() const { return m_folder; }
    // Lists `folder`, also when it is the folder listed already; no folder
    // lists nothing.
    void setFolder(const QString& folder);
    // The entries in display order; empty until the folder has been read.
    const QStringList& names() const { return m_names; }
    // Why the folder could not be read whole (errno), 0 when it was or while
    // it is being read.
    int error() const { return m_error; }
    bool busy() const { return m_busy; }

    // Looks again, away from the user-interface thread, which of `paths`
    // name a file now; checked() gives them. A later check or
    // cancelCheck() drops this one's answer.
    void checkFiles(const QStringList& paths);
    void cancelCheck() { ++m_checkTicket; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The folder has been read and its entries are in place.
    void listed();
    // Those of the checked paths that name a file, in their order.
    void checked(const QStringList& existing);

private:
    void list();

    std::shared_ptr<const FolderListing::Source> m_source;
    QString m_maskText;
    FolderListing::Mask m_mask;
    QString m_folder;
    QStringList m_names;
    int m_error = 0;
    quint64 m_ticket = 0;
    quint64 m_checkTicket = 0;
    bool m_busy = false;
    Background m_background;
};
