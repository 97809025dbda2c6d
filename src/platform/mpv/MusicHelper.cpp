// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/MusicHelper.h"

#include "platform/mpv/HelperProtocol.h"
#include "platform/mpv/MpvLibrary.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using HelperProtocol::Message;
namespace Verb = HelperProtocol::Verb;
namespace FaultKind = HelperProtocol::FaultKind;
namespace FaultDetail = HelperProtocol::FaultDetail;

// Every sound server of Linux desktops speaks PulseAudio's protocol (PipeWire
// through pipewire-pulse); ALSA is for machines without one. mpv would try
// PipeWire's own client first, bringing up a second client stack whenever it
// finds none.
constexpr const char* kSystemOutputs = "pulse,alsa";
constexpr int kPositionEveryMs = 1000;
constexpr quint64 kEofReached = 1;

class Helper {
public:
    Helper(int socket, QByteArray audioOutput) : m_socket(socket), m_ao(std::move(audioOutput)) {}
    int run(const QString& library);

private:
    bool createPlayer();
    void send(QByteArrayView verb, QByteArrayView payload = {});
    void handle(const Message& message);
    void open(const QByteArray& id, qint64 startMs, const QByteArray& path);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void tellLoaded();
    void fail(QByteArrayView verb, int mpvError);
    void setPaused(bool paused);
    bool flag(const char* name);
    qint64 milliseconds(const char* name);
    void sendPosition();
    static void wakeUp(void* self);

    const int m_socket;
    const QByteArray m_ao;
    int m_wake[2] = {-1, -1};
    std::unique_ptr<MpvLibrary> m_lib;
    mpv_handle* m_mpv = nullptr;
    // The program's id of the open file, and mpv's entry for it.
    QByteArray m_id;
    qint64 m_entry = 0;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_playing = false;
};

void Helper::send(QByteArrayView verb, QByteArrayView payload) {
    const QByteArray message = HelperProtocol::encode(verb, payload);
    qsizetype done = 0;
    while (done < message.size()) {
        const ssize_t n =
            ::write(m_socket, message.constData() + done, size_t(message.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(0); // the program is gone
        done += n;
    }
}

void Helper::wakeUp(void* self) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(static_cast<Helper*>(self)->m_wake[1], &byte, 1);
}

bool Helper::createPlayer() {
    // libmpv refuses to start under a locale whose numbers are not C's.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = m_lib->create();
    if (!m_mpv)
        return false;
    // Audio only: no configuration, none of mpv's built-in scripts (each
    // would run a Lua interpreter in a thread of its own), no key bindings,
    // no video track, output or cover art, no files picked up beside the
    // music, never a download helper. Stay loaded when idle, and keep a
    // finished file open at its end so that its position equals its length.
    const std::pair<const char*, QByteArray> options[] = {
        {"config", "no"},
        {"terminal", "no"},
        {"load-scripts", "no"},
        {"osc", "no"},
        {"ytdl", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-console", "no"},
        {"load-auto-profiles", "no"},
        {"input-default-bindings", "no"},
        {"input-builtin-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"input-media-keys", "no"},
        {"vid", "no"},
        {"vo", "null"},
        {"audio-display", "no"},
        {"sub-auto", "no"},
        {"audio-file-auto", "no"},
        {"resume-playback", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        {"pause", "yes"},
        {"audio-client-name", "timed-shutdown"},
        {"ao", m_ao.isEmpty() ? QByteArray(kSystemOutputs) : m_ao},
    };
    for (const auto& [name, value] : options) {
        const int r = m_lib->setOptionString(m_mpv, name, value.constData());
        // An option this build of mpv lacks is one it does not need.
        if (r < 0 && r != MPV_ERROR_OPTION_NOT_FOUND)
            return false;
    }
    if (m_lib->initialize(m_mpv) < 0)
        return false;
    m_lib->observeProperty(m_mpv, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    m_lib->setWakeupCallback(m_mpv, &Helper::wakeUp, this);
    return true;
}

int Helper::run(const QString& library) {
    QString error;
    m_lib = MpvLibrary::load(library, error);
    if (!m_lib) {
        send(Verb::NoLib, error.toUtf8());
        return 0;
    }
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0 || !createPlayer()) {
        send(Verb::NoLib, FaultDetail::NotStarted);
        return 0;
    }
    send(Verb::Ready);
    HelperProtocol::Reader reader;
    for (;;) {
        pollfd fds[2] = {{m_socket, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, m_playing ? kPositionEveryMs : -1);
        if (r < 0 && errno != EINTR)
            break;
        if (r == 0) {
            sendPosition();
            continue;
        }
        if (fds[1].revents) {
            char drain[64];
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
            drainEvents();
        }
        if (fds[0].revents) {
            char buffer[4096];
            const ssize_t n = ::read(m_socket, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            reader.append(QByteArrayView(buffer, n));
            while (std::optional<Message> message = reader.next())
                handle(*message);
            if (reader.broken())
                break;
        }
    }
    m_lib->setWakeupCallback(m_mpv, nullptr, nullptr);
    m_lib->terminateDestroy(m_mpv);
    return 0;
}

void Helper::handle(const Message& message) {
    if (message.verb == Verb::Open) {
        const QList<QByteArray> f = message.fields(2);
        open(f[0], f[1].toLongLong(), f[2]);
    } else if (message.verb == Verb::Play) {
        if (!m_loaded && !m_loading)
            return;
        m_playing = true;
        setPaused(false);
    } else if (message.verb == Verb::Pause) {
        setPaused(true);
        if (m_playing && m_loaded)
            sendPosition();
        m_playing = false;
    } else if (message.verb == Verb::Seek) {
        if (!m_loaded)
            return;
        const QByteArray seconds =
            QByteArray::number(double(message.payload.toLongLong()) / 1000.0, 'f', 3);
        const char* seek[] = {"seek", seconds.constData(), "absolute", nullptr};
        m_lib->command(m_mpv, seek);
    } else if (message.verb == Verb::Stop) {
        m_playing = false;
        m_loading = m_loaded = false;
        m_entry = 0;
        setPaused(true);
        const char* stop[] = {"stop", nullptr};
        m_lib->command(m_mpv, stop);
    }
}

void Helper::open(const QByteArray& id, qint64 startMs, const QByteArray& path) {
    m_id = id;
    m_playing = false;
    m_loading = m_loaded = false;
    m_entry = 0;
    setPaused(true);
    // The file itself first: mpv would take a folder or a FIFO for something
    // to read from, and a missing file gets a reason of its own.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        send(Verb::Failed, id + ' ' + (missing ? FaultKind::Missing : FaultKind::Unplayable) + ' ' +
                               std::strerror(errno));
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        send(Verb::Failed,
             id + ' ' + FaultKind::NotFile + ' ' +
                 QByteArray(S_ISDIR(st.st_mode) ? FaultDetail::Directory : FaultDetail::Special));
        return;
    }
    // An absolute path is always a local file to mpv, never a URL, a
    // protocol or its standard input ("-").
    QByteArray absolute = path;
    if (!absolute.startsWith('/')) {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd))
            absolute = QByteArray(cwd) + '/' + path;
    }
    const QByteArray start =
        startMs > 0 ? QByteArray::number(double(startMs) / 1000.0, 'f', 3) : QByteArray("none");
    m_lib->setOptionString(m_mpv, "start", start.constData());
    const char* load[] = {"loadfile", absolute.constData(), "replace", nullptr};
    mpv_node reply;
    if (const int r = m_lib->commandRet(m_mpv, load, &reply); r < 0) {
        fail(Verb::Failed, r);
        return;
    }
    if (reply.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list* map = reply.u.list;
        for (int i = 0; i < map->num; ++i)
            if (qstrcmp(map->keys[i], "playlist_entry_id") == 0)
                m_entry = map->values[i].u.int64;
    }
    m_lib->freeNodeContents(&reply);
    m_loading = true;
}

void Helper::fail(QByteArrayView verb, int mpvError) {
    const QByteArray kind =
        mpvError == MPV_ERROR_AO_INIT_FAILED ? FaultKind::Output : FaultKind::Unplayable;
    send(verb, m_id + ' ' + kind + ' ' + m_lib->errorString(mpvError));
    m_playing = false;
    m_loading = m_loaded = false;
    m_entry = 0;
}

void Helper::drainEvents() {
    for (;;) {
        const mpv_event* event = m_lib->waitEvent(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        handleEvent(*event);
    }
}

void Helper::handleEvent(const mpv_event& event) {
    if (event.event_id == MPV_EVENT_END_FILE) {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (m_entry == 0 || end->playlist_entry_id != m_entry)
            return;
        if (m_loading) {
            // Anything but an error here is a directory or a playlist that
            // mpv would open in its place: not a music file.
            fail(Verb::Failed,
                 end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_UNKNOWN_FORMAT);
        } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
            fail(Verb::Error, end->error);
        }
        return;
    }
    if (m_loading) {
        if (event.event_id == MPV_EVENT_FILE_LOADED)
            m_loaded = true;
        // Ready once the file is loaded, settled at its start and an audio
        // output took it.
        if (m_loaded && (event.event_id == MPV_EVENT_PLAYBACK_RESTART ||
                         event.event_id == MPV_EVENT_AUDIO_RECONFIG))
            tellLoaded();
        return;
    }
    if (event.event_id == MPV_EVENT_PROPERTY_CHANGE && event.reply_userdata == kEofReached &&
        m_loaded && m_playing && flag("eof-reached")) {
        m_playing = false;
        send(Verb::Ended, m_id + ' ' + QByteArray::number(milliseconds("duration")));
    }
}

void Helper::tellLoaded() {
    char* output = m_lib->getPropertyString(m_mpv, "current-ao");
    const bool ready = output && *output;
    m_lib->free(output);
    if (!ready || flag("seeking"))
        return;
    m_loading = false;
    send(Verb::Opened, m_id + ' ' + QByteArray::number(milliseconds("duration")));
    if (m_playing)
        setPaused(false);
}

void Helper::setPaused(bool paused) {
    int value = paused ? 1 : 0;
    m_lib->setProperty(m_mpv, "pause", MPV_FORMAT_FLAG, &value);
}

bool Helper::flag(const char* name) {
    int value = 0;
    m_lib->getProperty(m_mpv, name, MPV_FORMAT_FLAG, &value);
    return value != 0;
}

qint64 Helper::milliseconds(const char* name) {
    double seconds = 0;
    m_lib->getProperty(m_mpv, name, MPV_FORMAT_DOUBLE, &seconds);
    return qMax<qint64>(0, qRound64(seconds * 1000));
}

void Helper::sendPosition() {
    if (!m_loaded)
        return;
    qint64 position = milliseconds("time-pos");
    if (flag("eof-reached"))
        position = qMax(position, milliseconds("duration"));
    send(Verb::Position, m_id + ' ' + QByteArray::number(position));
}
} // namespace

namespace MusicHelper {

std::optional<int> dispatch(int argc, char* argv[]) {
    if (argc < 2 || std::strcmp(argv[1], HelperProtocol::kOption) != 0)
        return std::nullopt;
    // Options: --ao NAME (mpv's audio output), --library FILE (libmpv),
    // --parent PID (the program).
    QByteArray audioOutput;
    QString library = QString::fromLatin1(MpvLibrary::kDefaultName);
    pid_t parent = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ao") == 0)
            audioOutput = argv[i + 1];
        else if (std::strcmp(argv[i], "--library") == 0)
            library = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--parent") == 0)
            parent = pid_t(QByteArray(argv[i + 1]).toLongLong());
    }
    // No orphan: the helper goes with the program, also when the program is
    // killed; and a program gone before this line is seen here.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (parent != 0 && ::getppid() != parent)
        return 0;
    // A program that closes its end while the helper writes must not kill it
    // with SIGPIPE before it has let libmpv go.
    std::signal(SIGPIPE, SIG_IGN);
    Helper helper(HelperProtocol::kSocketFd, audioOutput);
    return helper.run(library);
}

} // namespace MusicHelper
