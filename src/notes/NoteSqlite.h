#pragma once

#include "notes/NoteRows.h"

#include <functional>

// The notebook as an SQLite 3 database holding one table, "notes", whose
// columns are the notebook's columns: date-times are declared DATETIME and
// hold REAL day counts, texts are declared TEXT, other columns carry no
// declared type so every value keeps its own kind. Rows keep rowid order.
// New files are stored as UTF-16, the in-memory form of every text.
namespace NoteSqlite {

// Fails with AppError when the file is missing or is not such a database.
NoteRows read(const QString& path);

// Replaces the table in one transaction: a failure or a crash midway leaves
// the file as it was. `beforeCommit` runs inside the transaction once every
// row is written. Fails with AppError; the file is then unchanged.
void write(const QString& path, const NoteRows& rows, const std::function<void()>& beforeCommit);

} // namespace NoteSqlite
