// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The music helper: the program's executable started with
// HelperProtocol::kOption plays music with libmpv in a process of its own,
// so that libmpv's memory, threads and crashes never reach the program. It
// takes commands on the socket at HelperProtocol::kSocketFd and reports back
// there; it ends when the program closes the socket or dies.
namespace MusicHelper {

// The helper's exit status when the command line asks for it, before
// anything else of the program starts; nothing otherwise.
std::optional<int> dispatch(int argc, char* argv[]);

} // namespace MusicHelper
