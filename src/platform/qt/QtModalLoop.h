// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ModalLoop.h"

// Runs a given dialog modally through Qt's own dialog loop.
class QtModalLoop : public ModalLoop {
public:
    void run(QDialog& window) override;
};
