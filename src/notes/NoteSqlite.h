// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notes/NoteRows.h"

#include <functional>

// The notebook as an SQLite 3 database whose table "notes" holds the notes;
// its columns are the notebook's columns: date-times are declared DATETIME
// and hold day counts, texts are declared TEXT, other columns keep the type
// the file declared for them. Rows keep rowid order. Texts are stored as
// UTF-16, the in-memory form of every text, unless the file held them as
// UTF-8. Whatever else the file holds (tables, indexes, views, triggers) is
// not the notebook's, and a save keeps it.
namespace NoteSqlite {

// Points of a save at which a test may stop it.
enum class SaveStep {
    Settled,  // the old file stands whole on its own; nothing new is written yet
    Written,  // every row is in the new file, not yet committed
    Synced,   // the new file is complete and on disk; the old one is still in place
    Replaced, // the new file has taken the old one's place
};
using SaveHook = std::function<void(SaveStep)>;

// Fails with AppError when the file is missing or is not such a database; a
// FIFO, socket or device is never opened.
NoteRows read(const QString& path);

// Builds a new notebook beside `path` and renames it over the old one, so
// that a failure or a crash at any point leaves either the old notebook or
// the new one. The new one starts as SQLite's own copy of the old one (or
// empty, when SQLite cannot read the old one whole), so that nothing spoilt
// in the old file's pages reaches it, and its notes table is then made
// afresh. A link is written through only to the user's own regular file
// (DataFile). Every
// value keeps its own kind: a column whose declared type would make SQLite
// change one of its values is written with no type. Half characters (lone
// surrogates) are written as U+FFFD. Fails with AppError; the file is then
// unchanged.
void write(const QString& path, const NoteRows& rows, const SaveHook& hook = {});

} // namespace NoteSqlite
