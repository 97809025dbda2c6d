// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// The face names the windows ask for ("MS Sans Serif", "細明體", "標楷體",
// "Tahoma") as installed fonts that carry Traditional Chinese.
namespace Fonts {
QFont face(const QString& name, int pixelSize);
// The program's default font: the desktop's size, a face that has the
// program's Chinese texts.
void installDefault();
} // namespace Fonts
