// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QDialog;

// Shows a window modally and returns once it has closed. Tests install a
// driver that acts on the window while it is "open", instead of an event
// loop waiting for a user; the window is closed after the driver returns if
// the driver left it open.
namespace Modal {

void run(QDialog& window);
// The same, the window first centred on its screen rather than over the
// window beneath it.
void runCentred(QDialog& window);

using Driver = std::function<void(QDialog& window)>;
// An empty driver restores the real wait.
void setDriver(Driver driver);

} // namespace Modal
