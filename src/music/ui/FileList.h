// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/FileIcons.h"

#include <QListView>

class FileListModel;
class ItemDelegate;

// The file list of the folder import window: one folder's files whose names
// match the mask, by name without regard to case, each after its type's
// picture; one may be selected, none edited. The folder is read away from the
// user-interface thread (see FileListModel).
class TFileList : public QListView {
    Q_OBJECT
    Q_PROPERTY(QString mask READ mask WRITE setMask)
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)
public:
    explicit TFileList(QWidget* parent = nullptr);

    QString mask() const;
    void setMask(const QString& mask);
    int itemHeight() const;
    void setItemHeight(int height);

    // Lists `folder`: its old entries go at once, the new ones come with
    // listed().
    void setDirectory(const QString& folder);
    QString directory() const;
    // The entries, bare names, in display order.
    const QStringList& entries() const;
    int count() const { return int(entries().size()); }
    // Whether the folder is still being read.
    bool busy() const;
    // Why the folder could not be read whole (errno), 0 when it was.
    int error() const;
    // Looks again, away from the user-interface thread, which of `paths`
    // name a file now; checked() gives them. cancelCheck() drops the answer.
    void checkFiles(const QStringList& paths);
    void cancelCheck();

    // Lists through `model` from now on; the list takes it.
    void setFileModel(FileListModel* model);

Q_SIGNALS:
    void listed();
    void checked(const QStringList& existing);

private:
    FileListModel* m_model = nullptr;
    ItemDelegate* m_delegate;
    FileIcons m_icons;
};
