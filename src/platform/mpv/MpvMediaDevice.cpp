#include "platform/mpv/MpvMediaDevice.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <clocale>
#include <mpv/client.h>

namespace {
// A local file is ready in milliseconds; these only bound a stuck backend.
constexpr int kOpenTimeoutMs = 10000;
constexpr int kSeekTimeoutMs = 5000;

// Reply ids of the observed properties.
constexpr quint64 kEofReached = 1;
constexpr quint64 kCurrentAudioOutput = 2;

QString errorText(int code) {
    return QString::fromUtf8(mpv_error_string(code));
}
} // namespace

MpvMediaDevice::MpvMediaDevice(QString audioOutput, QObject* parent)
    : QObject(parent), m_audioOutput(std::move(audioOutput)) {}

MpvMediaDevice::~MpvMediaDevice() {
    if (!m_mpv)
        return;
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    mpv_terminate_destroy(m_mpv);
}

QString MpvMediaDevice::createContext() {
    // libmpv refuses to start under a locale whose numbers are not C's; Qt
    // formats its numbers itself, so nothing else depends on this setting.
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = mpv_create();
    if (!mpv)
        return errorText(MPV_ERROR_NOMEM);
    const QByteArray clientName = QCoreApplication::applicationName().toUtf8();
    // Audio only, nothing of mpv's own interface or configuration, never a
    // download helper; stay loaded when idle, and keep a finished file open
    // at its end so that its position equals its length.
    const QList<std::pair<const char*, QByteArray>> options = {
        {"vid", "no"},
        {"audio-display", "no"},
        {"terminal", "no"},
        {"config", "no"},
        {"osc", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
        {"idle", "yes"},
        {"keep-open", "yes"},
        {"pause", "yes"},
        {"audio-client-name", clientName},
        {"ao", m_audioOutput.toUtf8()},
    };
    for (const auto& [name, value] : options) {
        if (value.isEmpty())
            continue;
        const int r = mpv_set_option_string(mpv, name, value.constData());
        // An option this build of mpv lacks is one it does not need.
        if (r < 0 && r != MPV_ERROR_OPTION_NOT_FOUND) {
            mpv_terminate_destroy(mpv);
            return errorText(r);
        }
    }
    if (const int r = mpv_initialize(mpv); r < 0) {
        mpv_terminate_destroy(mpv);
        return errorText(r);
    }
    mpv_observe_property(mpv, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv, kCurrentAudioOutput, "current-ao", MPV_FORMAT_STRING);
    m_mpv = mpv;
    mpv_set_wakeup_callback(m_mpv, &MpvMediaDevice::wakeUp, this);
    return {};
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
    for (;;) {
        const mpv_event* event = mpv_wait_event(m_mpv, 0);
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
        const mpv_event* event = mpv_wait_event(m_mpv, double(left) / 1000.0);
        if (event->event_id != MPV_EVENT_NONE && done(*event))
            return true;
    }
}

MediaDevice::OpenResult MpvMediaDevice::open(const QString& path) {
    close();
    if (!m_mpv) {
        const QString error = createContext();
        if (!error.isEmpty())
            return {false, error};
    }
    setPaused(true);
    // An absolute path is always a local file to mpv, never a URL, a
    // protocol or its standard input ("-").
    const QByteArray file = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const char* load[] = {"loadfile", file.constData(), "replace", nullptr};
    mpv_node reply;
    if (const int r = mpv_command_ret(m_mpv, load, &reply); r < 0)
        return {false, errorText(r)};
    qint64 entry = 0;
    if (reply.format == MPV_FORMAT_NODE_MAP) {
        const mpv_node_list* map = reply.u.list;
        for (int i = 0; i < map->num; ++i)
            if (qstrcmp(map->keys[i], "playlist_entry_id") == 0)
                entry = map->values[i].u.int64;
    }
    mpv_free_node_contents(&reply);

    // Ready once the file is loaded, settled at its start and an audio output
    // took it; an audio output that cannot start ends the file with its own
    // error.
    OpenResult result;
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
            char* output = mpv_get_property_string(m_mpv, "current-ao");
            result.ok = output && *output;
            mpv_free(output);
        }
        return result.ok;
    });
    if (!answered)
        result.error = errorText(MPV_ERROR_LOADING_FAILED);
    if (!result.ok) {
        const char* stop[] = {"stop", nullptr};
        mpv_command(m_mpv, stop);
        return result;
    }
    m_entry = entry;
    m_mode = Mode::Stopped;
    return result;
}

void MpvMediaDevice::play() {
    if (m_entry == 0) {
        // The file went away since it was opened (a decoder or the audio
        // output gave up): this play fails at once.
        m_mode = Mode::Playing;
        endPlay(PlayEnd::Failed);
        return;
    }
    if (flag("eof-reached"))
        return;
    setPaused(false);
    m_mode = Mode::Playing;
}

void MpvMediaDevice::pause() {
    if (m_mode != Mode::Playing)
        return;
    setPaused(true);
    m_mode = Mode::Paused;
}

bool MpvMediaDevice::resume() {
    if (m_mode != Mode::Paused || m_entry == 0)
        return false;
    setPaused(false);
    m_mode = Mode::Playing;
    checkEnded();
    return true;
}

void MpvMediaDevice::seekToStart() {
    if (m_entry == 0)
        return;
    endPlay(PlayEnd::CutShort);
    setPaused(true);
    const char* seek[] = {"seek", "0", "absolute", nullptr};
    if (mpv_command(m_mpv, seek) < 0)
        return;
    waitFor(kSeekTimeoutMs, [this](const mpv_event& event) {
        if (event.event_id == MPV_EVENT_PLAYBACK_RESTART)
            return true;
        handleEvent(event);
        return m_entry == 0;
    });
}

MediaDevice::Status MpvMediaDevice::status() {
    checkEnded();
    Status status;
    status.mode = m_mode;
    if (m_entry == 0)
        return status;
    double position = 0;
    double length = 0;
    mpv_get_property(m_mpv, "time-pos", MPV_FORMAT_DOUBLE, &position);
    mpv_get_property(m_mpv, "duration", MPV_FORMAT_DOUBLE, &length);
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
    if (m_entry == 0)
        return;
    endPlay(PlayEnd::CutShort);
    m_entry = 0;
    const char* stop[] = {"stop", nullptr};
    mpv_command(m_mpv, stop);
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
    if (m_onEnd)
        m_onEnd(end);
}

bool MpvMediaDevice::flag(const char* property) const {
    int value = 0;
    mpv_get_property(m_mpv, property, MPV_FORMAT_FLAG, &value);
    return value != 0;
}

void MpvMediaDevice::setPaused(bool paused) {
    int value = paused ? 1 : 0;
    mpv_set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &value);
}
