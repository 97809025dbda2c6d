// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// What the program and its music helper say to each other over their socket.
// A message is a header line, "<verb> <length>\n", and then `length` bytes of
// payload, taken as they are: a file name crosses as the file system's bytes.
// Fields inside a payload are separated by single spaces; a file name or a
// text comes last and may hold anything.
//
// The program asks:
//   open <id> <startMs> <path>   load the file paused at startMs; answered by
//                                opened or failed with the same id
//   play, pause, seek <ms>, stop (unload the file)
// The helper tells:
//   ready                        libmpv is loaded and its player made
//   nolib <text>                 libmpv could not be loaded (the loader's words) or
//                                could not start (nostart); the helper ends
//   opened <id> <lengthMs>
//   failed <id> <kind> <text>    the file did not open
//   position <id> <ms>           every second while playing, and at a pause
//   ended <id> <ms>              the play reached the end of the file
//   error <id> <kind> <text>     the play failed
// Kinds: missing, notfile (text: directory or special), unplayable, output (the
// sound system failed).
namespace HelperProtocol {

// The verbs, as the header line spells them.
namespace Verb {
// The program's.
inline constexpr char Open[] = "open";
inline constexpr char Play[] = "play";
inline constexpr char Pause[] = "pause";
inline constexpr char Seek[] = "seek";
inline constexpr char Stop[] = "stop";
// The helper's.
inline constexpr char Ready[] = "ready";
inline constexpr char NoLib[] = "nolib";
inline constexpr char Opened[] = "opened";
inline constexpr char Failed[] = "failed";
inline constexpr char Position[] = "position";
inline constexpr char Ended[] = "ended";
inline constexpr char Error[] = "error";
} // namespace Verb

// The kinds of fault that failed and error name.
namespace FaultKind {
inline constexpr char Missing[] = "missing";
inline constexpr char NotFile[] = "notfile";
inline constexpr char Unplayable[] = "unplayable";
inline constexpr char Output[] = "output";
} // namespace FaultKind

// What a notfile fault's text and a nolib's say when the helper names the
// reason itself: the program gives them the user's words.
namespace FaultDetail {
inline constexpr char Directory[] = "directory";
inline constexpr char Special[] = "special";
inline constexpr char NotStarted[] = "nostart";
} // namespace FaultDetail

// The option that makes the program's executable the helper.
inline constexpr const char* kOption = "--music-helper";
// The helper's end of the socket.
inline constexpr int kSocketFd = 3;
// Nothing we send is longer; more is a peer that is not ours.
inline constexpr qsizetype kMaxPayload = 64 * 1024;

struct Message {
    QByteArray verb;
    QByteArray payload;
    // The payload's first `count` space-separated fields, then the rest
    // whole (which may hold spaces).
    QList<QByteArray> fields(int count) const;
};

QByteArray encode(QByteArrayView verb, QByteArrayView payload = {});

// Takes whole messages from a stream of bytes.
class Reader {
public:
    void append(QByteArrayView bytes) { m_buffer.append(bytes); }
    // The next whole message, if one has come.
    std::optional<Message> next();
    // The stream broke the framing: nothing more can be read from it.
    bool broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

} // namespace HelperProtocol
