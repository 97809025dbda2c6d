// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// One audio file opened for playback. Positions and lengths are in
// milliseconds; at the end of the file the position equals the length.
// Every call and every report happens on the user-interface thread.
class MediaDevice {
public:
    enum class Mode { Stopped, Playing, Paused };
    // How a play ended: it ran to the end of the file, it was cut short by
    // close(), open() or seekToStart(), or playback failed.
    enum class PlayEnd { Ended, CutShort, Failed };

    struct Status {
        Mode mode = Mode::Stopped;
        qint64 position = 0;
        qint64 length = 0;
    };
    struct Result {
        bool ok = false;
        // The backend's own text when it failed; may be empty.
        QString error;
    };
    using EndHandler = std::function<void(PlayEnd)>;

    virtual ~MediaDevice() = default;

    // Closes what is open, opens `path` stopped at its start and returns once
    // the file is ready to play or has failed.
    virtual Result open(const QString& path) = 0;
    // Plays from the current position and returns at once. At the end of the
    // file there is nothing to play and nothing happens.
    virtual void play() = 0;
    // Pauses a play; the play goes on after resume().
    virtual void pause() = 0;
    // Goes on with a paused play; false when there is none.
    virtual bool resume() = 0;
    // Moves to the start of the file and waits until it is there; stopped.
    // Fails when the device could not get there in time.
    virtual Result seekToStart() = 0;
    virtual Status status() = 0;
    // Stops any playback and releases the file.
    virtual void close() = 0;
    // Told once about the end of every play (a play lasts from play() through
    // any pauses until it ends).
    virtual void setEndHandler(EndHandler handler) = 0;
};
