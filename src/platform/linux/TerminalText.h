// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// What the program prints on a terminal, in the encoding the terminal's
// locale names (Big5 under zh_TW.Big5, for example). Qt writes UTF-8
// whatever the locale says; a character the encoding lacks becomes "?".
// Needs the locale set from the environment, as QCoreApplication does.
namespace TerminalText {
QByteArray encode(const QString& text);
}
