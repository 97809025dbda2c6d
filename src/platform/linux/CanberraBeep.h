// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Beep.h"
#include "platform/linux/CanberraLibrary.h"

#include <QObject>
#include <QTimer>
#include <chrono>

struct ca_context;

// The sound theme's "bell" through libcanberra, loaded at the first beep so
// that a program that never warns never loads it. Where no sound can be
// played (no library, no sound server, no theme) the fallback beeps instead.
class CanberraBeep : public QObject, public Beep {
    Q_OBJECT
public:
    // The sound-server connection is let go `keepOpen` after the last beep.
    explicit CanberraBeep(Beep& fallback,
                          std::chrono::milliseconds keepOpen = std::chrono::seconds(5),
                          QObject* parent = nullptr);
    ~CanberraBeep() override;

    void messageBeep() override;
    // Whether a sound-server connection is held now.
    bool isOpen() const { return m_context != nullptr; }

private:
    bool open();
    void close();

    Beep& m_fallback;
    CanberraLibrary m_ca;
    ca_context* m_context = nullptr;
    // Destroying the context cuts its sounds short: it goes a while after
    // the last one, so an idle program holds no sound-server connection.
    QTimer m_release;
};
