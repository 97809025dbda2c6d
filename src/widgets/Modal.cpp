// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Modal.h"

#include <QDialog>
#include <QScreen>

namespace Modal {

void centre(QDialog& window) {
    // Moves the window by the gap between the screen's usable centre and the frame's centre;
    // without a screen it stays put.
    if (const QScreen* screen = window.screen())
        window.move(screen->availableGeometry().center() - window.frameGeometry().center() +
                    window.pos());
}

} // namespace Modal
