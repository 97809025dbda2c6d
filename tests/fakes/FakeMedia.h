// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaDevice.h"

#include <QStringList>
#include <optional>

// A media device that plays nothing. It records every command ("open <path>",
// "play", "pause", "resume", "seek", "close") and lets a test end a play, fail
// the next open or move the position by hand.
class FakeMedia : public MediaDevice {
public:
    Result open(const QString& path) override;
    void play() override;
    void pause() override;
    bool resume() override;
    Result seekToStart() override;
    Status status() override { return current; }
    void close() override;
    void setEndHandler(EndHandler handler) override { m_onEnd = std::move(handler); }

    // The running play reaches the end of the file.
    void finish();
    // The running play fails.
    void fail();
    // The next open fails with `text` (may be empty).
    void failNextOpen(const QString& text) { m_openError = text; }
    // The next rewind fails with `text` (may be empty).
    void failNextSeek(const QString& text) { m_seekError = text; }

    QStringList calls;
    QString openPath; // empty while closed
    Status current;
    qint64 lengthOnOpen = 180000;
    bool resumeFails = false;

private:
    void endPlay(PlayEnd end);

    EndHandler m_onEnd;
    std::optional<QString> m_openError;
    std::optional<QString> m_seekError;
};
