// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Shell.h"

#include <QStringList>

// Records what would have been opened.
class FakeShell : public Shell {
public:
    void open(const QString& target) override { opened << target; }
    QStringList opened;
};
