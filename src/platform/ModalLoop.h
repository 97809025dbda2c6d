// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

// Waits while a window is open modally and returns once it has closed. The
// Qt backend runs the window's own event loop; tests act on the window
// instead, as a user would.
class ModalLoop {
public:
    virtual ~ModalLoop() = default;
    virtual void run(QDialog& window) = 0;
};
