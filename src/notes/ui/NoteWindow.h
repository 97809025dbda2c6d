// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QDialog;

// The look the notebook and the note entry dialog share: a fixed-size
// dialog with only the close box, on a near-white face.
void setUpNoteWindow(QDialog& window, const QString& title);
