// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

enum class PowerAction;

// Which names the file-open dialog takes: only those of existing files, or
// also a typed name of a file that does not exist.
enum class OpenFileNames { Existing, Any };

// The program's message boxes and its file-open dialog.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Text, one OK button, the application title, no icon.
    virtual void notice(const QString& text) = 0;
    // Information icon, title "Information", Yes and No; true for Yes.
    virtual bool question(const QString& text) = 0;
    // Caller's text and title, OK and Cancel, no icon; true for OK.
    virtual bool systemBox(const QString& text, const QString& title) = 0;
    // A warning with the caller's two answers; the second is the default and
    // Escape's. True for the first.
    virtual bool confirm(const QString& text, const QString& accept, const QString& reject) = 0;
    // The application's error report: stop icon, the application title, OK.
    virtual void errorReport(const QString& message) = 0;
    // A file-open dialog; filter in the "description|patterns" form. Returns
    // the chosen path, or an empty string when the choice was cancelled.
    virtual QString openFile(const QString& filter, OpenFileNames names) = 0;
    // The program's own shut-down dialog, for desktops that have none: power
    // off, reboot or log out, `defaultChoice` (0, 1, 2 in that order)
    // preselected; nullopt when cancelled.
    virtual std::optional<PowerAction> shutdownChoice(int defaultChoice) = 0;
};
