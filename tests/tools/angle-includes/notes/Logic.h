// SPDX-License-Identifier: GPL-3.0-or-later
// A logic file that reaches for a form in angle brackets; the folders of the
// system's own headers are no business of the check.
#include <notes/ui/NoteUnit.h>
#include <sys/stat.h>
