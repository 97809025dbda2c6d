// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ForeignText.h"

namespace ForeignText {

bool steers(QChar c) {
    if (c.category() == QChar::Other_Control)
        return true;
    // Unicode's Bidi_Control characters.
    const char16_t u = c.unicode();
    // Other_Control covers tab and line feed too; the rest are the Arabic letter mark, the two
    // direction marks, embeddings and overrides, and isolates.
    return u == 0x061C || u == 0x200E || u == 0x200F || (u >= 0x202A && u <= 0x202E) ||
           (u >= 0x2066 && u <= 0x2069);
}

QString shown(QStringView text, QStringView kept) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // A steering character passes only when kept lists it, so kept "\n\t" lets line breaks and
        // tabs through.
        if (!steers(c) || kept.contains(c))
            out += c;
    }
    return out;
}

} // namespace ForeignText
