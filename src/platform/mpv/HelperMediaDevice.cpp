// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mpv/HelperMediaDevice.h"

#include "core/Texts.h"
#include "platform/Logging.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Plays media through a helper process started on demand and spoken to over a socket pair, so a
// player that crashes or hangs costs a helper and not the program. Each load carries a rising
// m_loadId, and replies that name an older id are dropped. A watchdog judges a load, or a playing
// track, that stops moving; a rest timer ends an idle helper and marks its track Away, so the next
// play reloads it at its position. A helper's end is learnt from its pidfd, or by polling without
// one, and ended helpers wait in m_going until they are reaped.
extern char** environ;

namespace {
using Kind = MediaDevice::Fault::Kind;

namespace Verb = HelperProtocol::Verb;
namespace FaultDetail = HelperProtocol::FaultDetail;

// Maps the helper's fault word to a kind; an unknown word gives nothing, and the caller then falls
// back to Unplayable.
std::optional<Kind> kindOf(const QByteArray& word) {
    namespace Word = HelperProtocol::FaultKind;
    if (word == Word::Missing)
        return Kind::Missing;
    if (word == Word::NotFile)
        return Kind::NotAFile;
    if (word == Word::Output)
        return Kind::Output;
    if (word == Word::Unplayable)
        return Kind::Unplayable;
    return std::nullopt;
}

// The helper's own words for a fault, in the user's language where the
// helper names the reason.
QString detailOf(const QByteArray& text) {
    namespace Detail = HelperProtocol::FaultDetail;
    if (text == Detail::Directory)
        return Texts::isAFolder();
    if (text == Detail::Special)
        return Texts::isNotARegularFile();
    return QString::fromUtf8(text);
}

// Calls the kernel directly; on failure this gives -1 with errno set, which ensureHelper logs.
int pidfdOpen(pid_t pid) {
    return int(::syscall(SYS_pidfd_open, pid, 0));
}
} // namespace

// One helper process and our end of its socket.
struct HelperMediaDevice::Helper {
    pid_t pid = 0;
    int socket = -1;
    int pidfd = -1;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> exited;
    HelperProtocol::Reader reader;
    QByteArray unsent;
    std::unique_ptr<QSocketNotifier> writable;
    // Without a pidfd: looks for the end of a helper that went.
    std::unique_ptr<QTimer> reaper;
    bool reaped = false;

    ~Helper() {
        reaper.reset();
        readable.reset();
        writable.reset();
        exited.reset();
        if (socket >= 0)
            ::close(socket);
        if (pidfd >= 0)
            ::close(pidfd);
    }
    // The process's end: a crash's signal, or empty for a plain exit.
    QString reap() {
        siginfo_t info{};
        // WNOHANG never waits: a child that has not ended leaves si_pid at zero and gives empty,
        // the same as a clean exit.
        const int r = pidfd >= 0 ? ::waitid(P_PIDFD, id_t(pidfd), &info, WEXITED | WNOHANG)
                                 : ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG);
        if (reaped || r != 0 || info.si_pid == 0)
            return {};
        reaped = true;
        // When the child was killed or dumped, si_status holds the signal, named by strsignal;
        // otherwise it holds the exit code, and 0 is a plain exit.
        if (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED)
            return QString::fromLocal8Bit(::strsignal(info.si_status));
        if (info.si_status != 0)
            return Texts::playerExitStatus().arg(info.si_status);
        return {};
    }
    // The signal that holds the process stopped (SIGSTOP, a terminal's stop),
    // if one does: it has stopped answering, whatever it was reading.
    std::optional<int> stopSignal() const {
        siginfo_t info{};
        // WNOWAIT leaves the stopped state in place, so asking does not change what a later waitid
        // finds.
        const int r = pidfd >= 0
                          ? ::waitid(P_PIDFD, id_t(pidfd), &info, WSTOPPED | WNOHANG | WNOWAIT)
                          : ::waitid(P_PID, id_t(pid), &info, WSTOPPED | WNOHANG | WNOWAIT);
        if (reaped || r != 0 || info.si_pid == 0 || info.si_code != CLD_STOPPED)
            return std::nullopt;
        return info.si_status;
    }
};

HelperMediaDevice::HelperMediaDevice() : HelperMediaDevice(Options{}) {}

HelperMediaDevice::HelperMediaDevice(Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options)) {
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(m_options.restAfterMs);
    connect(&m_restTimer, &QTimer::timeout, this, &HelperMediaDevice::rest);
    m_watchdog.setSingleShot(true);
    connect(&m_watchdog, &QTimer::timeout, this, &HelperMediaDevice::onWatchdog);
}

HelperMediaDevice::~HelperMediaDevice() {
    // The helper sees its socket close and ends; nothing waits for it.
    m_helper.reset();
    m_going.clear();
}

qint64 HelperMediaDevice::helperPid() const {
    return m_helper ? m_helper->pid : 0;
}

bool HelperMediaDevice::ensureHelper(Fault& fault) {
    if (m_helper)
        return true;
    int pair[2];
    // SOCK_CLOEXEC keeps both ends out of other children; the helper gets its end through the dup2
    // to kSocketFd below.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        fault = {Kind::Crashed, QString::fromLocal8Bit(std::strerror(errno))};
        return false;
    }
    QList<QByteArray> args{QFile::encodeName(m_options.program)};
    for (const QString& a : m_options.arguments)
        args << a.toLocal8Bit();
    args << "--parent" << QByteArray::number(qint64(::getpid()));
    if (!m_options.audioOutput.isEmpty())
        args << "--ao" << m_options.audioOutput.toLocal8Bit();
    if (!m_options.library.isEmpty())
        args << "--library" << QFile::encodeName(m_options.library);
    std::vector<char*> argv;
    // argv points into the buffers of args, so args must outlive posix_spawn.
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The helper's standard input is /dev/null, and its end of the socket lands on kSocketFd.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pair[1], HelperProtocol::kSocketFd);
    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (r != 0) {
        ::close(pair[0]);
        fault = {Kind::Crashed, QString::fromLocal8Bit(std::strerror(r))};
        return false;
    }
    auto helper = std::make_unique<Helper>();
    helper->pid = pid;
    helper->socket = pair[0];
    // The seam stands for a kernel without pidfd_open.
    helper->pidfd = m_options.pidfd ? pidfdOpen(pid) : (errno = ENOSYS, -1);
    if (helper->pidfd < 0)
        qCWarning(
            lcMusic,
            "The music helper %lld has no pidfd (%s): its end is looked for by its process id",
            qint64(pid), std::strerror(errno));
    ::fcntl(helper->socket, F_SETFL, ::fcntl(helper->socket, F_GETFL) | O_NONBLOCK);
    helper->readable = std::make_unique<QSocketNotifier>(helper->socket, QSocketNotifier::Read);
    connect(helper->readable.get(), &QSocketNotifier::activated, this,
            &HelperMediaDevice::onReadable);
    if (helper->pidfd >= 0) {
        ::fcntl(helper->pidfd, F_SETFD, FD_CLOEXEC);
        // A pidfd becomes readable once the process ends, which is the moment onExited waits for.
        helper->exited = std::make_unique<QSocketNotifier>(helper->pidfd, QSocketNotifier::Read);
        connect(helper->exited.get(), &QSocketNotifier::activated, this,
                &HelperMediaDevice::onExited);
    }
    m_helper = std::move(helper);
    return true;
}

void HelperMediaDevice::send(QByteArrayView verb, QByteArrayView payload) {
    if (!m_helper)
        return;
    // Messages queue in unsent and go out in order; whatever a full socket refused waits for the
    // next flush.
    m_helper->unsent += HelperProtocol::encode(verb, payload);
    flush();
}

void HelperMediaDevice::flush() {
    if (!m_helper)
        return;
    Helper& h = *m_helper;
    while (!h.unsent.isEmpty()) {
        const ssize_t n = ::send(h.socket, h.unsent.constData(), size_t(h.unsent.size()),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A helper that stopped reading: the watchdog judges it.
            if (!h.writable) {
                h.writable = std::make_unique<QSocketNotifier>(h.socket, QSocketNotifier::Write);
                connect(h.writable.get(), &QSocketNotifier::activated, this,
                        &HelperMediaDevice::flush);
            }
            return;
        }
        if (n <= 0)
            return; // gone: its end is read next
        h.unsent.remove(0, n);
    }
    h.writable.reset();
}

void HelperMediaDevice::load(qint64 startMs, Load how) {
    m_load = how;
    Fault fault;
    if (!ensureHelper(fault)) {
        failOpenOrPlay(fault);
        return;
    }
    // Each load gets a fresh id that the helper's answers carry back. The payload is "id start
    // path", for example "7 0 /music/a.flac".
    ++m_loadId;
    send(Verb::Open,
         QByteArray::number(m_loadId) + ' ' + QByteArray::number(startMs) + ' ' + m_path);
    // The helper must answer Opened within openTimeoutMs, or onWatchdog judges it.
    watch(m_options.openTimeoutMs);
}

void HelperMediaDevice::open(const QByteArray& path) {
    close();
    reset();
    m_path = path;
    load(0, Load::Opening);
}

void HelperMediaDevice::play() {
    if (m_path.isEmpty() || m_mode == Mode::Playing)
        return;
    if (m_length > 0 && m_position >= m_length)
        return;
    m_restTimer.stop();
    m_mode = Mode::Playing;
    // A track whose helper rested is loaded again from where it stopped. If that reload cannot
    // start, endPlay sets m_mode back to Stopped.
    if (m_load == Load::Away)
        load(m_position, Load::Reloading);
    if (m_mode != Mode::Playing)
        return; // the helper could not start
    send(Verb::Play);
    // While the track is still loading, the open timeout is already running; the stall timeout
    // starts only for a loaded track.
    if (m_load == Load::Loaded)
        watch(m_options.stallTimeoutMs);
}

void HelperMediaDevice::pause() {
    if (m_mode != Mode::Playing)
        return;
    send(Verb::Pause);
    m_mode = Mode::Paused;
    if (m_load == Load::Loaded)
        m_watchdog.stop();
    idle();
}

// Only a paused track resumes; false tells the caller that nothing was paused.
bool HelperMediaDevice::resume() {
    if (m_mode != Mode::Paused)
        return false;
    m_mode = Mode::Stopped;
    play();
    return true;
}

void HelperMediaDevice::seekToStart() {
    if (m_path.isEmpty())
        return;
    endPlay(PlayEnd::CutShort);
    m_position = 0;
    // Only a helper that holds the track, or is opening it, is told. A rested track reloads from 0
    // at its next play, since m_position is now 0.
    if (m_load == Load::Loaded || loading()) {
        send(Verb::Pause);
        send(Verb::Seek, "0");
    }
    idle();
}

MediaDevice::Status HelperMediaDevice::status() {
    return {m_mode, m_position, m_length};
}

void HelperMediaDevice::close() {
    if (m_path.isEmpty())
        return;
    endPlay(PlayEnd::CutShort);
    if (m_load == Load::Loaded || loading())
        send(Verb::Stop);
    reset();
    idle();
}

void HelperMediaDevice::reset() {
    // Answers to a load before this one are dropped.
    ++m_loadId;
    m_path.clear();
    m_load = Load::None;
    m_mode = Mode::Stopped;
    m_position = 0;
    m_length = 0;
    m_watchdog.stop();
}

void HelperMediaDevice::rest() {
    m_restTimer.stop();
    if (m_mode == Mode::Playing || !m_helper)
        return;
    if (loading())
        return; // its answer comes first
    endHelper(false);
    if (!m_path.isEmpty())
        m_load = Load::Away;
}

void HelperMediaDevice::idle() {
    if (m_mode != Mode::Playing)
        m_restTimer.start();
}

void HelperMediaDevice::endHelper(bool kill) {
    m_watchdog.stop();
    if (!m_helper)
        return;
    std::unique_ptr<Helper> going = std::move(m_helper);
    // SIGKILL goes only to a lost helper, and never to one already reaped, whose pid may since
    // belong to another process.
    if (kill && !going->reaped)
        ::kill(going->pid, SIGKILL);
    going->readable.reset();
    going->writable.reset();
    // Closing our end ends a helper that still listens. Nothing reaps our
    // children for us: a helper that goes is waited for when it has ended,
    // never on this thread's time.
    ::shutdown(going->socket, SHUT_RDWR);
    if (!going->reaped)
        reapWhenEnded(std::move(going));
}

void HelperMediaDevice::reapWhenEnded(std::unique_ptr<Helper> going) {
    Helper* h = going.get();
    if (h->exited) {
        disconnect(h->exited.get(), nullptr, this, nullptr);
        // The lambda holds a raw pointer. m_going owns the helper until forget removes it, and the
        // connection dies with the helper's notifier.
        connect(h->exited.get(), &QSocketNotifier::activated, this, [this, h] {
            h->reap();
            // Disabled so that a pidfd which stays readable does not fire again before the queued
            // forget runs.
            h->exited->setEnabled(false);
            forget(h);
        });
    } else {
        // Nothing tells its end: looked for at growing intervals, at most a
        // second apart, until it is reaped.
        h->reaper = std::make_unique<QTimer>();
        h->reaper->setSingleShot(true);
        connect(h->reaper.get(), &QTimer::timeout, this, [this, h] {
            h->reap();
            if (h->reaped)
                forget(h);
            else
                h->reaper->start(qMin(h->reaper->interval() * 2, 1000));
        });
        h->reaper->start(10);
    }
    m_going.push_back(std::move(going));
}

void HelperMediaDevice::forget(Helper* going) {
    // Not while its own notifier or timer is being delivered.
    QMetaObject::invokeMethod(
        this,
        [this, going] {
            std::erase_if(m_going,
                          [going](const std::unique_ptr<Helper>& g) { return g.get() == going; });
        },
        Qt::QueuedConnection);
}

void HelperMediaDevice::watch(int ms) {
    m_watchedPosition = m_position;
    m_watchdog.start(ms);
}

void HelperMediaDevice::onWatchdog() {
    // A track that is playing and moving has not stalled, so the watch is armed again from the new
    // position.
    if (m_load == Load::Loaded && m_mode == Mode::Playing && m_position != m_watchedPosition) {
        watch(m_options.stallTimeoutMs);
        return;
    }
    // A timeout that finds a loaded track paused or stopped is out of date and is ignored.
    if (!loading() && !(m_load == Load::Loaded && m_mode == Mode::Playing))
        return;
    // A helper held stopped is the player's own fault, not the disk's.
    if (const std::optional<int> signal = m_helper ? m_helper->stopSignal() : std::nullopt)
        lose({Kind::Crashed, QString::fromLocal8Bit(::strsignal(*signal))});
    else
        lose({Kind::Stalled, QString()});
}

void HelperMediaDevice::onReadable() {
    if (!m_helper)
        return;
    char buffer[4096];
    for (;;) {
        // Reads until the socket would block; a single read may hold several messages or part of
        // one.
        const ssize_t n = ::recv(m_helper->socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // Zero bytes, or an error other than EAGAIN, means the helper's end closed; reading is
        // disabled so the notifier does not keep firing.
        if (n <= 0) {
            // Its end is told by its exit, with the signal that ended it.
            m_helper->readable->setEnabled(false);
            // Without a pidfd nothing else reports the end, so it is treated as a crash here.
            if (!m_helper->exited)
                lose({Kind::Crashed, QString()});
            return;
        }
        m_helper->reader.append(QByteArrayView(buffer, n));
        // handle may end the helper through lose or endHelper, so m_helper is checked before each
        // message.
        while (m_helper) {
            const std::optional<HelperProtocol::Message> message = m_helper->reader.next();
            if (!message)
                break;
            handle(*message);
        }
        if (!m_helper)
            return;
        // A reader that reports itself broken counts as a crashed helper.
        if (m_helper->reader.broken()) {
            lose({Kind::Crashed, QString()});
            return;
        }
    }
}

void HelperMediaDevice::onExited() {
    if (!m_helper)
        return;
    // A helper that ends by itself crashed, or its system would not let it
    // start; its last words may still be unread.
    const QString how = m_helper->reap();
    lose({Kind::Crashed, how});
}

void HelperMediaDevice::lose(const Fault& fault) {
    if (m_helper)
        qCWarning(lcMusic, "The music helper %lld %s%s%s", qint64(m_helper->pid),
                  MediaDevice::Fault::logName(fault.kind), fault.detail.isEmpty() ? "" : ": ",
                  qUtf8Printable(fault.detail));
    endHelper(true);
    if (m_path.isEmpty())
        return;
    if (m_load == Load::Opening) {
        failOpenOrPlay(fault);
        return;
    }
    // A track in the middle of a reload, or one that is playing, reports the failure. A paused or
    // stopped track is only marked Away and reloads at its next play.
    const bool wasLoading = m_load == Load::Reloading;
    m_load = Load::Away;
    if (wasLoading || m_mode == Mode::Playing)
        failOpenOrPlay(fault);
}

void HelperMediaDevice::failOpenOrPlay(const Fault& fault) {
    m_watchdog.stop();
    // A failed first open clears the track and answers the open callback, not the end callback.
    if (m_load == Load::Opening) {
        // The open failed: nothing is open, and no play ran.
        reset();
        idle();
        if (m_onOpen)
            m_onOpen(fault);
        return;
    }
    if (m_load == Load::Reloading)
        m_load = Load::Away;
    endPlay(PlayEnd::Failed, fault);
}

void HelperMediaDevice::handle(const HelperProtocol::Message& message) {
    // f[0] is the load id a reply names; Ready and NoLib are handled before that id is read.
    const QList<QByteArray> f = message.fields(2);
    if (message.verb == Verb::Ready)
        return;
    if (message.verb == Verb::NoLib) {
        lose({Kind::NoLibrary, message.payload == FaultDetail::NotStarted
                                   ? Texts::libmpvCouldNotStart()
                                   : QString::fromUtf8(message.payload)});
        return;
    }
    if (f[0].toULongLong() != m_loadId || m_path.isEmpty())
        return;
    if (message.verb == Verb::Opened) {
        // Only the first open answers the caller; a reload after a rest gives no answer.
        const bool forCaller = m_load == Load::Opening;
        m_load = Load::Loaded;
        m_length = f[1].toLongLong();
        // A track that was played before it finished loading starts its stall watch now; otherwise
        // the open timeout is cancelled.
        if (m_mode == Mode::Playing)
            watch(m_options.stallTimeoutMs);
        else
            m_watchdog.stop();
        if (forCaller && m_onOpen)
            m_onOpen(std::nullopt);
        idle();
    } else if (message.verb == Verb::Failed || message.verb == Verb::Error) {
        const QList<QByteArray> g = message.fields(2);
        const Fault fault{kindOf(g[1]).value_or(Kind::Unplayable), detailOf(g[2])};
        // A sound system that failed may come back: the next try gets a
        // fresh helper.
        if (fault.kind == Kind::Output)
            endHelper(true);
        // Failed ends the load or play at once. Error marks the track Away and reports only when
        // it was playing.
        if (message.verb == Verb::Failed) {
            failOpenOrPlay(fault);
        } else {
            m_load = Load::Away;
            if (m_mode == Mode::Playing)
                failOpenOrPlay(fault);
        }
    } else if (message.verb == Verb::Position) {
        m_position = f[1].toLongLong();
    } else if (message.verb == Verb::Ended) {
        // The length is never shortened, and the position moves to the end, so play does nothing
        // until seekToStart.
        m_length = qMax(m_length, f[1].toLongLong());
        m_position = m_length;
        m_watchdog.stop();
        endPlay(PlayEnd::Ended);
    }
}

void HelperMediaDevice::endPlay(PlayEnd end, const Fault& fault) {
    if (m_mode == Mode::Stopped)
        return;
    m_mode = Mode::Stopped;
    idle();
    if (m_onEnd)
        m_onEnd(end, fault);
}
