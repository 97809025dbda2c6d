// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/TerminalText.h"

#include <cerrno>
#include <iconv.h>
#include <langinfo.h>

namespace TerminalText {

// Turns text into the bytes of the locale's codeset through iconv, or returns plain UTF-8 when the
// codeset is empty, is UTF-8 or is unknown to iconv; each pass fills a 256-byte buffer and appends
// what was written.
QByteArray encode(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset.isEmpty() || codeset == "UTF-8")
        return utf8;
    const iconv_t converter = iconv_open(codeset.constData(), "UTF-8");
    if (converter == iconv_t(-1))
        return utf8;
    QByteArray out;
    out.reserve(utf8.size() * 2);
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char buffer[256];
    while (inLeft > 0) {
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        const size_t done = iconv(converter, &in, &inLeft, &to, &toLeft);
        out.append(buffer, qsizetype(to - buffer));
        // E2BIG only means the buffer filled; the bytes so far are kept and the loop goes on.
        if (done != size_t(-1) || errno == E2BIG)
            continue;
        // A character the encoding lacks: one "?" for all of its bytes.
        out.append('?');
        // Skips the failing lead byte and every continuation byte (10xxxxxx) after it, so a
        // two-byte é gives a single "?".
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    iconv(converter, nullptr, nullptr, &to, &toLeft);
    out.append(buffer, qsizetype(to - buffer));
    iconv_close(converter);
    return out;
}

} // namespace TerminalText
