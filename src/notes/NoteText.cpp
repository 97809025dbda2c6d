// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/NoteText.h"

#include <QList>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace {
// Where each character starts, and the text's end.
QList<qsizetype> boundaries(const QString& text) {
    QList<qsizetype> at{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        at << finder.position();
    if (at.last() != text.size())
        at << text.size();
    return at;
}

// Whether the unit at `i` is a surrogate without its other half.
bool loneSurrogateAt(QStringView text, qsizetype i) {
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}
} // namespace

namespace NoteText {

bool hasHalfCharacter(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isSurrogate() && loneSurrogateAt(text, i))
            return true;
    }
    return false;
}

QString wholeCharacters(const QString& text) {
    if (!hasHalfCharacter(text))
        return text;
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (whole[i].isSurrogate() && loneSurrogateAt(text, i))
            whole[i] = QChar::ReplacementCharacter;
    }
    return whole;
}

void limitCharacters(QString& text, int& cursor, qsizetype limit) {
    for (;;) {
        const QList<qsizetype> at = boundaries(text);
        const qsizetype excess = at.size() - 1 - limit;
        if (excess <= 0)
            return;
        // The last character boundary at or before the cursor.
        const qsizetype k = std::upper_bound(at.cbegin(), at.cend(), cursor) - at.cbegin() - 1;
        if (k < excess) {
            // Not that much before the cursor: the end goes.
            text.truncate(at[limit]);
            cursor = std::min(cursor, static_cast<int>(text.size()));
            continue;
        }
        const qsizetype from = at[k - excess];
        text.remove(from, at[k] - from);
        cursor = static_cast<int>(from + std::max<qsizetype>(0, cursor - at[k]));
    }
}

} // namespace NoteText
