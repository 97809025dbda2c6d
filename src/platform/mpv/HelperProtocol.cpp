// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/HelperProtocol.h"

namespace HelperProtocol {

// Each field ends at the next space. For example, fields(2) on "7 0 /a b" gives "7", "0" and then
// "/a b" whole. On "7" it gives "7", "", "": the list always has count + 1 entries.
QList<QByteArray> Message::fields(int count) const {
    QList<QByteArray> list;
    qsizetype start = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype space = payload.indexOf(' ', start);
        if (space < 0) {
            list << payload.mid(start);
            // Moving start past the end makes the rest empty, so the last field is not repeated.
            start = payload.size() + 1;
            break;
        }
        list << payload.mid(start, space - start);
        start = space + 1;
    }
    list << (start <= payload.size() ? payload.mid(start) : QByteArray());
    while (list.size() < count + 1)
        list << QByteArray();
    return list;
}

// encode("seek", "1500") gives "seek 4\n1500".
QByteArray encode(QByteArrayView verb, QByteArrayView payload) {
    QByteArray message = verb.toByteArray();
    message += ' ';
    message += QByteArray::number(payload.size());
    message += '\n';
    message += payload;
    return message;
}

std::optional<Message> Reader::next() {
    if (m_broken)
        return std::nullopt;
    const qsizetype end = m_buffer.indexOf('\n');
    if (end < 0) {
        // More than 64 bytes with no newline cannot be a header.
        m_broken = m_buffer.size() > 64;
        return std::nullopt;
    }
    const QByteArray header = m_buffer.left(end);
    const qsizetype space = header.indexOf(' ');
    bool ok = false;
    // A header with no space, or one that starts with a space, gets -1 and breaks the stream.
    const qsizetype length = space > 0 ? header.mid(space + 1).toLongLong(&ok) : -1;
    if (!ok || length < 0 || length > kMaxPayload) {
        m_broken = true;
        return std::nullopt;
    }
    // The payload is incomplete: the buffer is kept and read again after the next append.
    if (m_buffer.size() < end + 1 + length)
        return std::nullopt;
    Message message{header.left(space), m_buffer.mid(end + 1, length)};
    m_buffer.remove(0, end + 1 + length);
    return message;
}

} // namespace HelperProtocol
