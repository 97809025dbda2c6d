// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMedia.h"

#include "core/FileName.h"

#include <sys/stat.h>

// The decoded name is logged before the close, so a reopen reads "open x" then "close", and a
// running play ends CutShort.
void FakeMedia::open(const QByteArray& path) {
    const QString name = FileName::decode(path);
    calls << QStringLiteral("open ") + name;
    close();
    // The standing fault is overridden by a per-name fault, and both by the one-shot next-open
    // fault, which is used up.
    std::optional<Fault> fault = m_everyOpenFault;
    if (failing.contains(name))
        fault = failing.value(name);
    if (m_openFault)
        fault = std::exchange(m_openFault, std::nullopt);
    // The disk is checked only when no fault is scripted.
    struct stat st {};
    if (!fault && filesMustExist && ::stat(path.constData(), &st) != 0)
        fault = Fault{Fault::Kind::Missing, QStringLiteral("No such file or directory")};
    else if (!fault && filesMustExist && !S_ISREG(st.st_mode))
        fault = Fault{Fault::Kind::NotAFile, QStringLiteral("directory")};
    // On a fault the device stays closed, because close already ran.
    if (!fault) {
        openPath = name;
        current = {Mode::Stopped, 0, lengthOnOpen};
    }
    // The handler gets nullopt when the open succeeded.
    if (m_onOpen)
        m_onOpen(fault);
}

void FakeMedia::play() {
    calls << QStringLiteral("play");
    // After finish() the position equals the length, so play does nothing until seekToStart
    // rewinds.
    if (openPath.isEmpty() || current.position >= current.length)
        return;
    current.mode = Mode::Playing;
    // A failure armed by the last rewind fires here, with its text or an empty one.
    if (std::exchange(m_seekFailed, false)) {
        const QString error = m_seekError.value_or(QString());
        m_seekError.reset();
        endPlay(PlayEnd::Failed, Fault{Fault::Kind::Unplayable, error});
    }
}

void FakeMedia::pause() {
    calls << QStringLiteral("pause");
    if (current.mode == Mode::Playing)
        current.mode = Mode::Paused;
}

bool FakeMedia::resume() {
    calls << QStringLiteral("resume");
    if (resumeFails || current.mode != Mode::Paused)
        return false;
    current.mode = Mode::Playing;
    return true;
}

// Any running play ends CutShort before the rewind. The failure is armed only if failNextSeek set
// a text.
void FakeMedia::seekToStart() {
    calls << QStringLiteral("seek");
    endPlay(PlayEnd::CutShort);
    current.position = 0;
    m_seekFailed = m_seekError.has_value();
}

// Nothing is logged when no file is open.
void FakeMedia::close() {
    if (openPath.isEmpty())
        return;
    calls << QStringLiteral("close");
    endPlay(PlayEnd::CutShort);
    openPath.clear();
    current = {};
}

void FakeMedia::finish() {
    current.position = current.length;
    endPlay(PlayEnd::Ended);
}

void FakeMedia::fail(Fault::Kind kind, const QString& text) {
    endPlay(PlayEnd::Failed, Fault{kind, text});
}

// A stopped device reports nothing, so each play ends at most once: finish() then close() reports
// only Ended.
void FakeMedia::endPlay(PlayEnd end, const Fault& fault) {
    if (current.mode == Mode::Stopped)
        return;
    current.mode = Mode::Stopped;
    if (m_onEnd)
        m_onEnd(end, fault);
}
