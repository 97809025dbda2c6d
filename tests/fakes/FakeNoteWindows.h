// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notes/NoteWindows.h"

#include <QStringList>

// Records what the main window asks of the notes' windows.
class FakeNoteWindows : public NoteWindows {
public:
    void showNotebook() override { calls << QStringLiteral("notebook"); }
    // The date is logged in ISO form, so 2026-12-12 reads "new 2026-12-12".
    void editNew(QDate date) override {
        calls << QStringLiteral("new ") + date.toString(Qt::ISODate);
    }
    void editCurrent() override { calls << QStringLiteral("edit"); }
    // Due, title and content are joined with '|' into one entry.
    void showReminder(const QString& due, const QString& title, const QString& content) override {
        calls << QStringLiteral("reminder %1|%2|%3").arg(due, title, content);
    }
    QStringList calls;
};
