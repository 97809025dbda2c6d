// SPDX-License-Identifier: GPL-3.0-or-later
#include "notes/NoteXml.h"

#include "core/AppError.h"
#include "core/DateTimeValue.h"
#include "core/Texts.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <cstring>
#include <optional>

namespace {
// The exact shape of a <datetime> value: its length of 23 units is checked on read, and the part
// from index 11 on, "HH:mm:ss.zzz", parses and formats the time, while the date part goes through
// Qt::ISODate.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
// The encoding attribute's only accepted value: the text's UTF-16 units as little-endian bytes,
// then base64.
const QString kBase64Text = QStringLiteral("utf-16le-base64");

// Any type other than the two named ones is written as "other", which readColumn takes back as
// NoteColumnType::Other.
QString typeName(NoteColumnType type) {
    switch (type) {
    case NoteColumnType::DateTime:
        return QStringLiteral("datetime");
    case NoteColumnType::Text:
        return QStringLiteral("text");
    default:
        return QStringLiteral("other");
    }
}

// Characters XML 1.0 cannot carry, even escaped.
bool fitsXml(QStringView text) {
    // Control units below 0x20 other than tab, LF and CR fail, as do U+FFFE, U+FFFF and any
    // surrogate without its partner. A valid pair is stepped over as one character. For example,
    // "a\x01" fails, and a high surrogate at the end fails.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Each UTF-16 unit becomes two bytes, low byte first, lone surrogates included, so any text
// fitsXml refuses still survives. For example, U+00E9 gives E9 00.
QByteArray utf16le(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QString fromUtf16le(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size() / 2);
    // A trailing odd byte is dropped, since each unit needs two bytes.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(static_cast<char16_t>(static_cast<uchar>(bytes[i]) |
                                                (static_cast<uchar>(bytes[i + 1]) << 8))));
    return text;
}

// The day count a <datetime> value stands for; nullopt when it is not one.
std::optional<double> readDateTime(const QString& v) {
    // The parts are parsed before the shape is checked. left() and mid() on a short string only
    // give shorter strings, which fail to parse.
    const QDate date = QDate::fromString(v.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(v.mid(11), kDateTimeFormat.mid(11));
    // The size test comes first, so v[10] is only read on a string of exactly 23 units.
    if (v.size() != kDateTimeFormat.size() || v[10] != u'T' || !date.isValid() || !time.isValid())
        return std::nullopt;
    // Turns the parsed date and time into the store's day count.
    return DateTimeValue::encode(date, time.hour(), time.minute(), time.second(), time.msec())
        .days();
}

// A day count as a <datetime> value, when one reads back as exactly that
// count: whole milliseconds from year 1 to 9999.
std::optional<QString> dateTimeText(double days) {
    // Beyond these the count is no date the format can hold.
    if (!(std::fabs(days) < 4e6))
        return std::nullopt;
    // The negated comparison above also turns NaN away, since every comparison with NaN is false.
    // Here the count is formatted and then read back.
    const DateTimeValue dt(days);
    const QString text =
        dt.date().toString(Qt::ISODate) + u'T' + dt.time().toString(kDateTimeFormat.mid(11));
    const std::optional<double> back = readDateTime(text);
    // memcmp compares the bits, so the count is written as <datetime> only when the text
    // reproduces it exactly. An == comparison would take -0.0 for 0.0. Anything else falls back to
    // <real>.
    if (!back || std::memcmp(&*back, &days, sizeof days) != 0)
        return std::nullopt;
    return text;
}

// A real as text that reads back bit for bit.
QString realText(double value) {
    if (value == 0 && std::signbit(value))
        return QStringLiteral("-0");
    // Shortest digits that read back as the same double; for example, 0.1 gives "0.1".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The variant's stored type picks the element. The column type only decides whether a double is
// tried as a <datetime>, so a double in a text column is a <real>. Any other type, an invalid
// variant included, becomes <null>.
void writeValue(QXmlStreamWriter& xml, const QVariant& value, NoteColumnType type) {
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double days = value.toDouble();
        const std::optional<QString> moment =
            type == NoteColumnType::DateTime ? dateTimeText(days) : std::nullopt;
        if (moment) {
            xml.writeEmptyElement(QStringLiteral("datetime"));
            xml.writeAttribute(QStringLiteral("v"), *moment);
        } else {
            xml.writeEmptyElement(QStringLiteral("real"));
            xml.writeAttribute(QStringLiteral("v"), realText(days));
        }
        break;
    }
    case QMetaType::LongLong:
        xml.writeEmptyElement(QStringLiteral("integer"));
        xml.writeAttribute(QStringLiteral("v"), QString::number(value.toLongLong()));
        break;
    case QMetaType::QString: {
        const QString text = value.toString();
        xml.writeEmptyElement(QStringLiteral("text"));
        // Text XML can carry goes in the attribute as is; otherwise it goes as base64 of its
        // UTF-16LE units, marked by the encoding attribute.
        if (fitsXml(text)) {
            xml.writeAttribute(QStringLiteral("v"), text);
        } else {
            xml.writeAttribute(QStringLiteral("encoding"), kBase64Text);
            xml.writeAttribute(QStringLiteral("v"), QString::fromLatin1(utf16le(text).toBase64()));
        }
        break;
    }
    case QMetaType::QByteArray:
        xml.writeEmptyElement(QStringLiteral("blob"));
        xml.writeAttribute(QStringLiteral("v"),
                           QString::fromLatin1(value.toByteArray().toBase64()));
        break;
    default:
        xml.writeEmptyElement(QStringLiteral("null"));
    }
}

// Reads one value element; raises a reader error when it is not one.
QVariant readValue(QXmlStreamReader& xml) {
    // v is empty when the attribute is absent; each kind below decides whether that is acceptable.
    const QStringView kind = xml.name();
    const QString v = xml.attributes().value(QLatin1String("v")).toString();
    bool ok = true;
    QVariant value;
    // A <null> carrying a v attribute is refused.
    if (kind == u"null") {
        ok = !xml.attributes().hasAttribute(QLatin1String("v"));
    } else if (kind == u"datetime") {
        const std::optional<double> days = readDateTime(v);
        ok = days.has_value();
        if (ok)
            value = *days;
    } else if (kind == u"text") {
        const QStringView encoding = xml.attributes().value(QLatin1String("encoding"));
        // An absent or empty encoding means plain text.
        if (encoding.isEmpty())
            value = v;
        else if (encoding == kBase64Text)
            value = fromUtf16le(QByteArray::fromBase64(v.toLatin1()));
        else
            ok = false;
    } else if (kind == u"integer") {
        // Text that is not a whole number in range sets ok to false.
        value = v.toLongLong(&ok);
    } else if (kind == u"real") {
        // "-0" reads back as negative zero, matching realText.
        value = v.toDouble(&ok);
    } else if (kind == u"blob") {
        // fromBase64 reports no failure here, so any v is accepted as a blob.
        value = QByteArray::fromBase64(v.toLatin1());
    } else {
        ok = false;
    }
    // raiseError does not leave this function; once raised, readNextStartElement returns false, so
    // the callers' loops end.
    if (!ok)
        xml.raiseError(Texts::xmlBadValue().arg(kind.toString()));
    // Moves to the element's end, so the caller's next readNextStartElement starts at the
    // following sibling.
    xml.skipCurrentElement();
    return value;
}

NoteColumn readColumn(QXmlStreamReader& xml) {
    const QXmlStreamAttributes a = xml.attributes();
    NoteColumn column{a.value(QLatin1String("name")).toString(), NoteColumnType::Other};
    const QStringView type = a.value(QLatin1String("type"));
    // A missing or unknown type raises an error, since its empty or other view matches none of the
    // three words.
    if (type == u"datetime")
        column.type = NoteColumnType::DateTime;
    else if (type == u"text")
        column.type = NoteColumnType::Text;
    else if (type != u"other" || column.name.isEmpty())
        xml.raiseError(Texts::xmlBadColumn());
    xml.skipCurrentElement();
    return column;
}

void readRow(QXmlStreamReader& xml, NoteRows& rows) {
    // A row before any column has no width to be checked against.
    if (rows.columns.isEmpty()) {
        xml.raiseError(Texts::xmlBadColumn());
        return;
    }
    qsizetype values = 0;
    // Cells are appended flat, so cell c of row r sits at r * width + c. A value beyond the width
    // stops at once; too few values raise the error after the loop.
    while (xml.readNextStartElement()) {
        if (values == rows.columns.size()) {
            xml.raiseError(Texts::xmlRowWidth());
            return;
        }
        rows.cells.append(readValue(xml));
        ++values;
    }
    if (values != rows.columns.size())
        xml.raiseError(Texts::xmlRowWidth());
}

NoteRows readDocument(QXmlStreamReader& xml) {
    NoteRows rows;
    if (!xml.readNextStartElement() || xml.name() != u"notebook" ||
        xml.attributes().value(QLatin1String("version")) != u"1") {
        xml.raiseError(Texts::xmlNotANotebook());
        return rows;
    }
    while (xml.readNextStartElement()) {
        // Columns are accepted only while no cell has been read, so a <column> after a row falls
        // to the unexpected-element error.
        if (xml.name() == u"column" && rows.cells.isEmpty())
            rows.columns << readColumn(xml);
        else if (xml.name() == u"row")
            readRow(xml, rows);
        else
            xml.raiseError(Texts::xmlUnexpected().arg(xml.name().toString()));
    }
    // A notebook without columns is refused, but only when no error was raised yet, so the first
    // reason is the one reported. Columns with no rows make a valid empty notebook.
    if (rows.columns.isEmpty() && !xml.hasError())
        xml.raiseError(Texts::xmlBadColumn());
    return rows;
}
} // namespace

namespace NoteXml {

NoteRows read(const QString& path) {
    QFile file(path);
    // Checked before opening, so a missing file gets its own message rather than the unreadable
    // one.
    if (!QFileInfo::exists(path))
        throw AppError(Texts::storeFileNotFound().arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(Texts::storeFileUnreadable().arg(path, file.errorString()));
    QXmlStreamReader xml(&file);
    NoteRows rows = readDocument(xml);
    if (xml.hasError()) {
        // The reader's line number and reason are wrapped into the unreadable-file message.
        const QString reason = Texts::xmlErrorAt().arg(xml.lineNumber()).arg(xml.errorString());
        throw AppError(Texts::storeFileUnreadable().arg(path, reason));
    }
    return rows;
}

void write(const QString& path, const NoteRows& rows) {
    // QSaveFile writes to a temporary file; the target is replaced only by commit(). Any throw
    // before that discards the temporary when file goes out of scope, leaving the old file as it
    // was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(Texts::storeFileNotSaved().arg(path, file.errorString()));
    QXmlStreamWriter xml(&file);
    // The indentation only adds whitespace between elements; every value sits in an attribute, so
    // none is changed.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("notebook"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
    for (const NoteColumn& c : rows.columns) {
        xml.writeEmptyElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("name"), c.name);
        xml.writeAttribute(QStringLiteral("type"), typeName(c.type));
    }
    const qsizetype width = rows.columns.size();
    for (qsizetype r = 0; r < rows.rowCount(); ++r) {
        xml.writeStartElement(QStringLiteral("row"));
        for (qsizetype c = 0; c < width; ++c)
            writeValue(xml, rows.cells[r * width + c], rows.columns[c].type);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // Writer errors are checked before commit, so a failed write never replaces the file.
    if (xml.hasError() || !file.commit())
        throw AppError(Texts::storeFileNotSaved().arg(path, file.errorString()));
}

} // namespace NoteXml
