// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ModalLoop.h"

#include <functional>

// Hands each window opened modally to `driver` in place of waiting for a
// user; without one the window returns at once, never shown. Form tests set
// a driver that shows the window and acts on it (ModalActs.h).
class FakeModalLoop : public ModalLoop {
public:
    void run(QDialog& window) override {
        ++runs;
        if (driver)
            driver(window);
    }
    std::function<void(QDialog&)> driver;
    int runs = 0;
};
