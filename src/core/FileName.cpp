// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileName.h"

#include <QFile>
#include <QStringDecoder>
#include <langinfo.h>

namespace FileName {

namespace {

constexpr char16_t kRawBase = 0xDC00;

bool localeIsUtf8() {
    static const bool utf8 = qstrcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    return utf8;
}

// Length of the well-formed UTF-8 sequence at `p` (Unicode's table 3-7: no
// overlong forms, no surrogates, nothing past U+10FFFF), 0 when there is none.
int sequenceLength(const unsigned char* p, qsizetype left) {
    const unsigned char c = p[0];
    auto tail = [&](int i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < left && p[i] >= low && p[i] <= high;
    };
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return tail(1) ? 2 : 0;
    if (c == 0xE0)
        return tail(1, 0xA0) && tail(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
        return tail(1) && tail(2) ? 3 : 0;
    if (c == 0xED)
        return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
    if (c == 0xF0)
        return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3)
        return tail(1) && tail(2) && tail(3) ? 4 : 0;
    if (c == 0xF4)
        return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
    return 0;
}

QString decodeUtf8(QByteArrayView bytes) {
    QString name;
    name.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        // Runs of well-formed text go through Qt's decoder in one piece.
        qsizetype run = i;
        while (run < size) {
            const int length = sequenceLength(p + run, size - run);
            if (length == 0)
                break;
            run += length;
        }
        if (run > i)
            name += QString::fromUtf8(bytes.sliced(i, run - i));
        if (run < size)
            name += QChar(char16_t(kRawBase + p[run++]));
        i = run;
    }
    return name;
}

bool isRaw(char16_t c) {
    return c >= kRawBase + 0x80 && c <= kRawBase + 0xFF;
}

} // namespace

QString decode(QByteArrayView bytes) {
    // Nearly every name is well-formed UTF-8 (Qt's check is the table above,
    // done many bytes at a time): decoded in one step, nothing to keep raw.
    const bool wellFormed = bytes.isValidUtf8();
    if (localeIsUtf8() && wellFormed) {
        // Into a buffer reserved first, as decodeUtf8() does: the decoder's
        // own string kept as it is touched a third more fresh memory on a
        // playlist's first read, and took four times as long.
        QString name;
        name.reserve(bytes.size());
        name += QString::fromUtf8(bytes);
        return name;
    }
    if (localeIsUtf8())
        return decodeUtf8(bytes);
    // Another locale's encoding (Big5, say): its decoding when that gives the
    // bytes back, else every byte past ASCII kept raw. Qt decodes file names
    // as UTF-8, which gives well-formed text back unless it starts with a
    // byte-order mark, which the decoder drops.
    if (wellFormed && !bytes.startsWith("\xEF\xBB\xBF"))
        return QFile::decodeName(QByteArray::fromRawData(bytes.data(), bytes.size()));
    const QByteArray copy = bytes.toByteArray();
    const QString decoded = QFile::decodeName(copy);
    if (QFile::encodeName(decoded) == copy)
        return decoded;
    QString name;
    for (const char c : copy) {
        const auto b = static_cast<unsigned char>(c);
        name += QChar(char16_t(b < 0x80 ? b : kRawBase + b));
    }
    return name;
}

bool hasRawBytes(const QString& name) {
    for (const QChar c : name) {
        if (c.unicode() >= kRawBase + 0x80 && c.unicode() <= kRawBase + 0xFF)
            return true;
    }
    return false;
}

QString shown(const QString& name) {
    if (!hasRawBytes(name))
        return name;
    QString out;
    out.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        if (!isRaw(name[i].unicode())) {
            out += name[i++];
            continue;
        }
        // A Big5 character's second byte may be an ASCII letter, which
        // decoded as itself: it goes with the byte before it.
        QByteArray bytes;
        bool secondByte = false;
        qsizetype end = i;
        for (; end < name.size(); ++end) {
            const char16_t c = name[end].unicode();
            if (isRaw(c)) {
                const auto b = static_cast<unsigned char>(c - kRawBase);
                bytes += char(b);
                secondByte = !secondByte && b >= 0x81 && b <= 0xFE;
            } else if (secondByte && c >= 0x40 && c <= 0x7E) {
                bytes += char(c);
                secondByte = false;
            } else {
                break;
            }
        }
        QStringDecoder big5("Big5", QStringDecoder::Flag::Stateless);
        const QString read = big5.isValid() ? QString(big5.decode(bytes)) : QString();
        // Bytes Big5 has no character for come back as errors or as
        // characters of no script.
        const bool readable =
            big5.isValid() && !big5.hasError() &&
            std::none_of(read.cbegin(), read.cend(), [](QChar c) {
                return c.category() == QChar::Other_PrivateUse || c == QChar::ReplacementCharacter;
            });
        out += readable ? read : name.sliced(i, end - i);
        i = end;
    }
    return out;
}

QByteArray encode(const QString& name) {
    if (!hasRawBytes(name))
        return localeIsUtf8() ? name.toUtf8() : QFile::encodeName(name);
    QByteArray bytes;
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        if (end > start) {
            const QString part = name.sliced(start, end - start);
            bytes += localeIsUtf8() ? part.toUtf8() : QFile::encodeName(part);
        }
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= kRawBase + 0x80 && c <= kRawBase + 0xFF) {
            flush(i);
            bytes += char(c - kRawBase);
            start = i + 1;
        }
    }
    flush(name.size());
    return bytes;
}

} // namespace FileName
