// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeMedia.h"

MediaDevice::Result FakeMedia::open(const QString& path) {
    calls << QStringLiteral("open ") + path;
    close();
    if (m_openError) {
        const QString error = *m_openError;
        m_openError.reset();
        return {false, error};
    }
    openPath = path;
    current = {Mode::Stopped, 0, lengthOnOpen};
    return {true, {}};
}

void FakeMedia::play() {
    calls << QStringLiteral("play");
    if (current.position >= current.length)
        return;
    current.mode = Mode::Playing;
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

MediaDevice::Result FakeMedia::seekToStart() {
    calls << QStringLiteral("seek");
    if (m_seekError)
        return {false, *std::exchange(m_seekError, std::nullopt)};
    endPlay(PlayEnd::CutShort);
    current.position = 0;
    return {true, {}};
}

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

void FakeMedia::fail() {
    endPlay(PlayEnd::Failed);
}

void FakeMedia::endPlay(PlayEnd end) {
    if (current.mode == Mode::Stopped)
        return;
    current.mode = Mode::Stopped;
    if (m_onEnd)
        m_onEnd(end);
}
