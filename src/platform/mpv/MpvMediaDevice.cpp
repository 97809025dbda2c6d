// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/MpvMediaDevice.h"

#include "platform/mpv/MpvLibrary.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <malloc.h>

namespace {
// A local file is ready in milliseconds; these only bound a stuck backend.
constexpr int kOpenTimeoutMs = 10000;
constexpr int kSeekTimeoutMs = 5000;

// Every sound server of Linux desktops speaks PulseAudio's protocol (PipeWire
// through pipewire-pulse); ALSA is for machines without one. mpv would try
// PipeWire's own client first, bringing up a second client stack whenever it
// finds none.
constexpr const char* kSystemOutputs = "pulse,alsa";

// Reply id of the observed property.
constexpr quint64 kEofReached = 1;

// mpv frees one large buffer per file. glibc would take that as a hint to
// serve blocks of that size from its heaps from then on, where they stay
// after mpv's threads are gone; a fixed threshold keeps such blocks in
// mappings of their own, which go back to the system when freed.
void keepLargeBlocksReturnable() {
    static const bool once = mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 0;
    Q_UNUSED(once);
}
} // namespace

QString MpvMediaDevice::defaultLibrary() {
    return QString::fromLatin1(MpvLibrary::kDefaultName);
}

MpvMediaDevice::MpvMediaDevice(QString audioOutput, QString library, QObject* parent)
    : QObject(parent), m_audioOutput(std::move(audioOutput)), m_libraryName(std::move(library)) {
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(kRestAfterMs);
    connect(&m_restTimer, &QTimer::timeout, this, &MpvMediaDevice::rest);
}

MpvMediaDevice::~MpvMediaDevice() {
    destroyContext();
}

QString MpvMediaDevice::errorText(int code) const {
    return QString::fromUtf8(m_lib->errorString(code));
}

QString MpvMediaDevice::createContext() {
    if (!m_lib) {
        QString error;
        m_lib = MpvLibrary::load(m_libraryName, error);
        if (!m_lib)
            return error;
        keepLargeBlocksReturnable();
    }
    // libmpv refuses to start under a locale whose numbers are not C's; Qt
    // formats its numbers itself, so nothing else depends on this setting.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = m_lib->create();
    if (!mpv)
        return errorText(MPV_ERROR_NOMEM);
    const QByteArray clientName = QCoreApplication::applicationName().toUtf8();
    // Audio only: no configuration, none of mpv's built-in scripts (each
    // would run a Lua interpreter in a thread of its own), no key bindings,
    // no video track, output or cover art, no files picked up beside the
    // music, never a download helper. Stay loaded when idle, and keep a
    // finished file open at its end so that its position equals its length.
    const QList<std::pair<const char*, QByteArray>> options = {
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
        {"audio-client-name", clientName},
        {"ao", m_audioOutput.isEmpty() ? QByteArray(kSystemOutputs) : m_audioOutput.toUtf8()},
    };
    for (const auto& [name, value] : options) {
        if (value.isEmpty())
            continue;
        const int r = m_lib->setOptionString(mpv, name, value.constData());
        // An option this build of mpv lacks is one it does not need.
        if (r < 0 && r != MPV_ERROR_OPTION_NOT_FOUND) {
            m_lib->terminateDestroy(mpv);
            return errorText(r);
        }
    }
    if (const int r = m_lib->initialize(mpv); r < 0) {
        m_lib->terminateDestroy(mpv);
        return errorText(r);
    }
    m_lib->observeProperty(mpv, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    m_mpv = mpv;
    m_lib->setWakeupCallback(m_mpv, &MpvMediaDevice::wakeUp, this);
    return {};
}

void MpvMediaDevice::destroyContext() {
    if (!m_mpv)
        return;
    m_lib->setWakeupCallback(m_mpv, nullptr, nullptr);
    m_lib->terminateDestroy(m_mpv);
    m_mpv = nullptr;
    m_entry = 0;
}

void MpvMediaDevice::rest() {
    m_restTimer.stop();
    if (m_mode == Mode::Playing || !m_lib)
        return;
    if (m_mpv && !m_path.isEmpty()) {
        if (m_entry == 0) {
            // mpv gave the file up: it stays given up.
            m_path.clear();
        } else {
            const Status now = status();
            m_heldPosition = now.position;
            m_heldLength = now.length;
        }
    }
    destroyContext();
    m_lib.reset();
    // Hand the pages that mpv's threads freed back to the system.
    malloc_trim(0);
}

void MpvMediaDevice::idle() {
    m_restTimer.start();
}

// Called on one of mpv's threads: hop to the user-interface thread.
void MpvMediaDevice::wakeUp(void* self) {
    auto* device = static_cast<MpvMediaDevice*>(self);
    if (!device->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(
            device, [device] { device->drainEvents(); }, Qt::QueuedConnection);
}

void MpvMediaDevice::drainEvents() {
    m_drainQueued = false;
    while (m_mpv) {
        const mpv_event* event = m_lib->waitEvent(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            return;
        handleEvent(*event);
    }
}

void MpvMediaDevice::handleEvent(const mpv_event& event) {
    if (event.event_id == MPV_EVENT_PROPERTY_CHANGE && event.reply_userdata == kEofReached) {
        checkEnded();
    } else if (event.event_id == MPV_EVENT_END_FILE) {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (m_entry == 0 || end->playlist_entry_id != m_entry)
            return;
        m_entry = 0;
        idle();
        if (end->reason == MPV_END_FILE_REASON_ERROR)
            endPlay(PlayEnd::Failed);
        else if (end->reason == MPV_END_FILE_REASON_EOF)
            endPlay(PlayEnd::Ended);
        else
            endPlay(PlayEnd::CutShort);
    }
}

bool MpvMediaDevice::waitFor(int timeoutMs, const std::function<bool(const mpv_event&)>& done) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return false;
        const mpv_event* event = m_lib->waitEvent(m_mpv, double(left) / 1000.0);
        if (event->event_id != MPV_EVENT_NONE && done(*event))
            return true;
    }
}

MediaDevice::Result MpvMediaDevice::open(const QString& path) {
    close();
    // An absolute path is always a local file to mpv, never a URL, a
    // protocol or its standard input ("-").
    m_path = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const Result result = load(0);
    if (!result.ok)
        m_path.clear();
    m_mode = Mode::Stopped;
    idle();
    return result;
}

MediaDevice::Result MpvMediaDevice::load(qint64 positionMs) {
    if (!m_mpv) {
        const QString error = createContext();
        if (!error.isEmpty())
            return {false, error};
    }
    setPaused(true);
    const char* load[] = {"loadfile", m_path.constData(), "replace", nullptr};
    mpv_node reply;
    if (const int r = m_lib->commandRet(m_mpv, load, &reply); r < 0)
        return {false, errorText(r)};
    qint64 entry = 0;
    if (reply.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list* map = reply.u.list;
        for (int i = 0; i < map->num; ++i)
            if (qstrcmp(map->keys[i], "playlist_entry_id") == 0)
                entry = map->values[i].u.int64;
    }
    m_lib->freeNodeContents(&reply);

    // Ready once the file is loaded, settled at its start and an audio output
    // took it; an audio output that cannot start ends the file with its own
    // error.
    Result result;
    bool loaded = false;
    bool settled = false;
    const bool answered = waitFor(kOpenTimeoutMs, [&](const mpv_event& event) {
        if (event.event_id == MPV_EVENT_END_FILE) {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            if (end->playlist_entry_id != entry)
                return false;
            // Anything but an error here is a directory or a playlist that
            // mpv would open in its place: not a music file.
            result.error = errorText(
                end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_UNKNOWN_FORMAT);
            return true;
        }
        loaded = loaded || event.event_id == MPV_EVENT_FILE_LOADED;
        settled = settled || (loaded && event.event_id == MPV_EVENT_PLAYBACK_RESTART);
        if (settled) {
            char* output = m_lib->getPropertyString(m_mpv, "current-ao");
            result.ok = output && *output;
            m_lib->free(output);
        }
        return result.ok;
    });
    if (!answered)
        result.error = errorText(MPV_ERROR_LOADING_FAILED);
    if (!result.ok) {
        const char* stop[] = {"stop", nullptr};
        m_lib->command(m_mpv, stop);
        return result;
    }
    m_entry = entry;
    if (positionMs > 0)
        seekTo(positionMs);
    return result;
}

bool MpvMediaDevice::wake() {
    if (m_mpv)
        return m_entry != 0;
    if (m_path.isEmpty())
        return false;
    const bool back = load(m_heldPosition).ok;
    idle();
    return back;
}

void MpvMediaDevice::play() {
    if (!m_mpv && !m_path.isEmpty() && m_heldLength > 0 && m_heldPosition >= m_heldLength)
        return;
    if (!wake()) {
        // The file went away since it was opened (a decoder or the audio
        // output gave up): this play fails at once.
        m_mode = Mode::Playing;
        endPlay(PlayEnd::Failed);
        return;
    }
    if (flag("eof-reached"))
        return;
    m_restTimer.stop();
    setPaused(false);
    m_mode = Mode::Playing;
}

void MpvMediaDevice::pause() {
    if (m_mode != Mode::Playing)
        return;
    setPaused(true);
    m_mode = Mode::Paused;
    idle();
}

bool MpvMediaDevice::resume() {
    if (m_mode != Mode::Paused || !wake())
        return false;
    m_restTimer.stop();
    setPaused(false);
    m_mode = Mode::Playing;
    checkEnded();
    return true;
}

MediaDevice::Result MpvMediaDevice::seekToStart() {
    // The file went away since it was opened.
    if (m_path.isEmpty() || (m_mpv && m_entry == 0))
        return {false, errorText(MPV_ERROR_NOTHING_TO_PLAY)};
    endPlay(PlayEnd::CutShort);
    if (!m_mpv) {
        m_heldPosition = 0;
        return {true, {}};
    }
    if (const std::optional<QString> error = seekTo(0))
        return {false, *error};
    return {true, {}};
}

std::optional<QString> MpvMediaDevice::seekTo(qint64 positionMs) {
    setPaused(true);
    const QByteArray seconds = QByteArray::number(double(positionMs) / 1000.0, 'f', 3);
    const char* seek[] = {"seek", seconds.constData(), "absolute", nullptr};
    if (const int r = m_lib->command(m_mpv, seek); r < 0)
        return errorText(r);
    const bool arrived = waitFor(kSeekTimeoutMs, [this](const mpv_event& event) {
        if (event.event_id == MPV_EVENT_PLAYBACK_RESTART)
            return true;
        handleEvent(event);
        return m_entry == 0;
    });
    if (!arrived)
        return QString();
    if (m_entry == 0)
        return errorText(MPV_ERROR_NOTHING_TO_PLAY);
    return std::nullopt;
}

MediaDevice::Status MpvMediaDevice::status() {
    checkEnded();
    Status status;
    status.mode = m_mode;
    if (!m_mpv) {
        if (!m_path.isEmpty()) {
            status.position = m_heldPosition;
            status.length = m_heldLength;
        }
        return status;
    }
    if (m_entry == 0)
        return status;
    double position = 0;
    double length = 0;
    m_lib->getProperty(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &position);
    m_lib->getProperty(m_mpv, "duration", MPV_FORMAT_DOUBLE, &length);
    status.length = qMax<qint64>(0, qRound64(length * 1000));
    status.position = qMax<qint64>(0, qRound64(position * 1000));
    if (flag("eof-reached")) {
        // mpv may stop a little before or after the length it announced, or
        // know the length only once it got there.
        status.length = qMax(status.length, status.position);
        status.position = status.length;
    } else if (status.length > 0) {
        status.position = qMin(status.position, status.length);
    }
    return status;
}

void MpvMediaDevice::close() {
    if (m_path.isEmpty())
        return;
    endPlay(PlayEnd::CutShort);
    m_path.clear();
    m_heldPosition = 0;
    m_heldLength = 0;
    if (m_entry != 0) {
        m_entry = 0;
        const char* stop[] = {"stop", nullptr};
        m_lib->command(m_mpv, stop);
    }
    idle();
}

void MpvMediaDevice::setEndHandler(EndHandler handler) {
    m_onEnd = std::move(handler);
}

void MpvMediaDevice::checkEnded() {
    if (m_mode == Mode::Playing && m_entry != 0 && flag("eof-reached"))
        endPlay(PlayEnd::Ended);
}

void MpvMediaDevice::endPlay(PlayEnd end) {
    if (m_mode == Mode::Stopped)
        return;
    m_mode = Mode::Stopped;
    idle();
    if (m_onEnd)
        m_onEnd(end);
}

bool MpvMediaDevice::flag(const char* property) const {
    int value = 0;
    m_lib->getProperty(m_mpv, property, MPV_FORMAT_FLAG, &value);
    return value != 0;
}

void MpvMediaDevice::setPaused(bool paused) {
    int value = paused ? 1 : 0;
    m_lib->setProperty(m_mpv, "pause", MPV_FORMAT_FLAG, &value);
}
