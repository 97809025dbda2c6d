// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/IdleInhibitor.h"

#include <QStringList>

// Records the lock as the desktop would see it.
struct FakeIdleInhibitor : IdleInhibitor {
    void hold(const QString& reason) override {
        held = reason;
        steps << QStringLiteral("hold ") + reason;
    }
    void release() override {
        held.clear();
        steps << QStringLiteral("release");
    }
    QString held; // empty: the desktop may go idle
    QStringList steps;
};
