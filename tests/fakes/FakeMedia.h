// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/MediaDevice.h"

#include <QHash>
#include <QStringList>
#include <optional>

// A media device that plays nothing. It records every command ("open <path>",
// "play", "pause", "resume", "seek", "close"), answers an open at once, as the
// music helper would: a name that names no file is missing, a folder is not a
// file, anything else opens unless a test says otherwise. A test ends a play,
// fails it or moves the position by hand.
class FakeMedia : public MediaDevice {
public:
    void open(const QByteArray& path) override;
    void play() override;
    void pause() override;
    bool resume() override;
    void seekToStart() override;
    Status status() override { return current; }
    void close() override;
    void setOpenHandler(OpenHandler handler) override { m_onOpen = std::move(handler); }
    void setEndHandler(EndHandler handler) override { m_onEnd = std::move(handler); }

    // The running play reaches the end of the file.
    void finish();
    // The running play fails.
    void fail(Fault::Kind kind = Fault::Kind::Unplayable, const QString& text = {});
    // The next open fails with `text` (may be empty).
    void failNextOpen(const QString& text, Fault::Kind kind = Fault::Kind::Unplayable) {
        m_openFault = Fault{kind, text};
    }
    // Opens of these files fail so, whenever they come.
    QHash<QString, Fault> failing;
    // Every open fails so, until cleared.
    void failOpens(std::optional<Fault> fault) { m_everyOpenFault = std::move(fault); }
    // The next rewind fails the play after it with `text`.
    void failNextSeek(const QString& text) { m_seekError = text; }

    QStringList calls;
    QString openPath; // empty while closed
    Status current;
    qint64 lengthOnOpen = 180000;
    bool resumeFails = false;
    // Whether an open looks for the file on the disk.
    bool filesMustExist = true;

private:
    void endPlay(PlayEnd end, const Fault& fault = {});

    OpenHandler m_onOpen;
    EndHandler m_onEnd;
    std::optional<Fault> m_openFault;
    std::optional<Fault> m_everyOpenFault;
    std::optional<QString> m_seekError;
    bool m_seekFailed = false;
};
