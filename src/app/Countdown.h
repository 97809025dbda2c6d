// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// What the window of the last minute before a power-off shows.
struct CountdownFace {
    // Seconds left until the power-off.
    qint64 seconds = 0;
    // When the machine goes off.
    QDateTime at;
    // Why the count runs although the target has passed: it was already past
    // at the start, or passed while the machine slept; empty otherwise.
    QString reason;
    // The programs the due power-off waits for, named; empty while counting.
    QString waitingFor;
    // What could not be saved and why: the power-off waits for the user to
    // choose between powering off anyway and cancelling.
    QString unsaved;
    bool operator==(const CountdownFace&) const = default;
};

// The window itself. It never takes the keyboard focus by showing itself or
// by changing.
class CountdownView {
public:
    virtual ~CountdownView() = default;
    // Shows the window, or changes what it shows.
    virtual void showFace(const CountdownFace& face) = 0;
    virtual void closeFace() = 0;
};
