// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// One audio file opened for playback. Positions and lengths are in
// milliseconds; at the end of the file the position equals the length.
// Nothing here waits for the file or the sound system: an open answers later,
// and commands given meanwhile apply once the file is there. Every call and
// every report happens on the user-interface thread.
class MediaDevice {
public:
    enum class Mode { Stopped, Playing, Paused };
    // How a play ended: it ran to the end of the file, it was cut short by
    // close(), open() or seekToStart(), or playback failed.
    enum class PlayEnd { Ended, CutShort, Failed };

    // Why a file did not open or a play failed.
    struct Fault {
        enum class Kind {
            Missing,    // no file of that name
            NotAFile,   // a folder, a device, a FIFO
            Unplayable, // the file is not music the player can play
            Stalled,    // no answer in time (a file system that hangs)
            Crashed,    // the player died or was held stopped: not the file's doing
            Output,     // the sound system failed (no server, or it went away)
            NoLibrary,  // libmpv is not installed
        };
        Kind kind = Kind::Unplayable;
        // The backend's own words; may be empty.
        QString detail;
        // For the log, which never holds a user's words.
        static const char* logName(Kind kind) {
            switch (kind) {
            case Kind::Missing:
                return "missing";
            case Kind::NotAFile:
                return "not a file";
            case Kind::Unplayable:
                return "unplayable";
            case Kind::Stalled:
                return "no answer in time";
            case Kind::Crashed:
                return "the player stopped";
            case Kind::Output:
                return "sound output failed";
            case Kind::NoLibrary:
                return "no libmpv";
            }
            return "";
        }
    };

    struct Status {
        Mode mode = Mode::Stopped;
        qint64 position = 0;
        qint64 length = 0; // 0 while not known
    };
    // An open's answer: nothing when the file is ready, else why not.
    using OpenHandler = std::function<void(const std::optional<Fault>&)>;
    // `fault` tells why a play failed.
    using EndHandler = std::function<void(PlayEnd, const Fault& fault)>;

    virtual ~MediaDevice() = default;

    // Closes what is open and opens `path` (the file system's bytes) stopped
    // at its start. Returns at once; the open handler hears how it went.
    virtual void open(const QByteArray& path) = 0;
    // Plays from the current position and returns at once. At the end of the
    // file there is nothing to play and nothing happens.
    virtual void play() = 0;
    // Pauses a play; the play goes on after resume().
    virtual void pause() = 0;
    // Goes on with a paused play; false when there is none.
    virtual bool resume() = 0;
    // Moves to the start of the file, stopped.
    virtual void seekToStart() = 0;
    virtual Status status() = 0;
    // Stops any playback and releases the file.
    virtual void close() = 0;
    virtual void setOpenHandler(OpenHandler handler) = 0;
    // Told once about the end of every play (a play lasts from play() through
    // any pauses until it ends).
    virtual void setEndHandler(EndHandler handler) = 0;
};
