// SPDX-License-Identifier: GPL-3.0-or-later
// Writes an empty notebook (the three note columns, no notes) to the path
// given, replacing what is there.
#include "core/AppError.h"
#include "notes/NoteStore.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <note.dat>\n", argv[0]);
        return 2;
    }
    try {
        NoteStore store;
        store.openEmpty(NoteStore::noteColumns());
        store.save(QString::fromLocal8Bit(argv[1]));
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
