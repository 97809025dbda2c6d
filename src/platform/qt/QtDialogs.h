// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Dialogs.h"

// Message boxes and the file-open dialog as Qt widgets, modal over the
// active window.
class QtDialogs : public Dialogs {
public:
    void notice(const QString& text) override;
    bool question(const QString& text) override;
    bool systemBox(const QString& text, const QString& title) override;
    bool confirm(const QString& text, const QString& accept, const QString& reject) override;
    void errorReport(const QString& message) override;
    QString openFile(const QString& filter, OpenFileNames names) override;
    std::optional<PowerAction> shutdownChoice(int defaultChoice) override;

    // "desc|pat;pat|..." as Qt's "desc (pat pat);;..."
    static QString qtFilter(const QString& filter);
    // How wide a window must be for a window manager to show `title` whole
    // beside its buttons.
    static int titleBarWidth(const QString& title);

private:
    // Where the file dialog opens.
    QString m_folder;
};
