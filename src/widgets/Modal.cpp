// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Modal.h"

#include <QDialog>
#include <QScreen>

namespace {
Modal::Driver& driver() {
    static Modal::Driver d;
    return d;
}
} // namespace

namespace Modal {

void run(QDialog& window) {
    if (!driver()) {
        window.exec();
        return;
    }
    window.show();
    // A copy: the driver may replace itself while it runs.
    const Driver act = driver();
    act(window);
    if (window.isVisible())
        window.close();
}

void runCentred(QDialog& window) {
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.frameGeometry().center() +
                    window.pos());
    run(window);
}

void setDriver(Driver d) {
    driver() = std::move(d);
}

} // namespace Modal
