// SPDX-License-Identifier: GPL-3.0-or-later
// A core file that reaches up to the composition root in angle brackets.
#include <app/AppWindows.h>
