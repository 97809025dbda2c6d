// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

namespace Modal {

// Centres a window on its screen, for one shown modally on its own rather
// than over the window beneath it.
void centre(QDialog& window);

} // namespace Modal
