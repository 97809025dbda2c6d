// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

#include <QString>

// The file-open dialog component: shows the platform's dialog with its filter
// and holds the name of the file chosen last.
class TOpenDialog {
public:
    TOpenDialog(Dialogs& dialogs, QString filter, OpenFileNames names = OpenFileNames::Existing)
        : m_dialogs(dialogs), m_filter(std::move(filter)), m_names(names) {}

    QString FileName;

    // Shows the dialog; true when a file was chosen, its path then in FileName.
    bool Execute() {
        const QString chosen = m_dialogs.openFile(m_filter, m_names);
        if (chosen.isEmpty())
            return false;
        FileName = chosen;
        return true;
    }

private:
    Dialogs& m_dialogs;
    const QString m_filter;
    const OpenFileNames m_names;
};
