// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QWidget;

// Keeps a window the program opens by itself (the countdown, the warning, a
// reminder) from acting on a key the user meant for another window: until the
// user has chosen it, by a click into it or by keeping the keyboard in it for
// a moment, its keys are dropped, shortcuts and Enter included. Whatever the
// window manager does with a window shown without activation, a line typed
// elsewhere cannot press one of its buttons.
class KeyGuard : public QObject {
    Q_OBJECT
public:
    // Milliseconds on a clock that never jumps.
    using SteadyClock = std::function<qint64()>;
    // How long the keyboard must have been in the window before a key counts:
    // a permission prompt's delay.
    static constexpr qint64 kSettleMs = 1500;

    // Guards `window` and every widget in it, now and later.
    explicit KeyGuard(QWidget* window, SteadyClock clock = {});

    // Whether the window's keys act now.
    bool chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* object);

    QPointer<QWidget> m_window;
    SteadyClock m_clock;
    bool m_clicked = false;
    // Since when the window has had the keyboard without a break.
    std::optional<qint64> m_activeSince;
};
