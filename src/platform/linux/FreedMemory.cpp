// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/FreedMemory.h"

#include <QtGlobal>
#include <malloc.h>

namespace {
// The C library's own starting point for mapping a block apart.
constexpr int kLargeBlock = 128 * 1024;
} // namespace

namespace FreedMemory {

void returnLargeBlocks() {
    // A fixed threshold: by default each large block freed raises it to that
    // block's size, up to 32 MiB, and the next ones are carved from the heap
    // of the thread that made them (the bus thread's, for a message), whose
    // free end is only given back past twice that size.
    if (::mallopt(M_MMAP_THRESHOLD, kLargeBlock) != 1)
        qWarning("FreedMemory: the C library kept its own threshold for large blocks");
}

void giveBack() {
    ::malloc_trim(0);
}

} // namespace FreedMemory
