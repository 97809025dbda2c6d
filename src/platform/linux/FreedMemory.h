// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Memory the program has freed, given back to the system. The C library
// keeps freed blocks for later use, and after a burst of large ones (a
// message of megabytes the bus library read and decoded) the program would
// keep their pages for good.
namespace FreedMemory {
// From now on every large block is the system's again as soon as it is
// freed, in whichever thread it was made.
void returnLargeBlocks();
// What is free now, given back.
void giveBack();
} // namespace FreedMemory
