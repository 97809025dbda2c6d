// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The user's own folders, as the desktop names them (XDG user directories).
namespace UserFolders {

// The music folder, or the home folder where there is none.
QString music();

} // namespace UserFolders
