// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Texts cut on whole characters. A character as the user sees it may take
// several UTF-16 units: an emoji two, a flag four, a family of emoji more.
namespace NoteText {

// Whether the text holds a lone surrogate: half of a character cut in two,
// which other programs reading the notebook cannot decode.
bool hasHalfCharacter(QStringView text);
// The text with every lone surrogate replaced by U+FFFD.
QString wholeCharacters(const QString& text);

// Leaves at most `limit` characters as the user sees them (grapheme
// clusters), taking the excess from just before `cursor`, where what was
// just typed or pasted ends; `cursor` follows the text.
void limitCharacters(QString& text, int& cursor, qsizetype limit);

} // namespace NoteText
