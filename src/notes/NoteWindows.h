// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

// The notes' windows as the windows that open them reach them. The
// composition root makes the windows after the main window and hands this
// in; until they are made, each call does nothing.
class NoteWindows {
public:
    virtual ~NoteWindows() = default;
    // The notebook window, modally; returns once it has closed.
    virtual void showNotebook() = 0;
    // The entry dialog, modally: for a new note due on `date`, or for the
    // notebook's current note.
    virtual void editNew(QDate date) = 0;
    virtual void editCurrent() = 0;
    // The reminder window with one due note, without waiting.
    virtual void showReminder(const QString& due, const QString& title, const QString& content) = 0;
};
