#pragma once
// The readable transcript of what crossed the wire between the program and the simulated
// controller, one exchange a group: its number and command, then every block in the order it
// went, with its direction ("PC -> MX" the program sent it, "MX -> PC" the controller), its
// name (wire_block_names.h) and its bytes in hexadecimal, sixteen a line, closed by the CRC-8
// the block carried; an acknowledgement carries none.
//
// A transcript is kept as a file and compared byte for byte (support/golden_file.h), so it
// holds nothing that changes from run to run: the date word of a command block and that
// block's CRC are written "..". A controller that answers its poll the same way again and
// again while it works (a GET answered HS_BUSY or HS_WORK with the same exchange, or a data
// request answered ACT_NULL) does so as often as the program's timing lets it: such a run of
// identical exchanges is written once, followed by the line "... repeated while the
// controller works", whether it came once or many times. An exchange that brings an edge-scan
// point is no such poll.

#include <string>
#include <vector>

#include "sim/sim_controller.h"

// The transcript of the exchanges, after the heading lines given (each written after "# ").
std::string WireTranscript(const std::vector<std::string>& heading,
                           const std::vector<TSimExchange>& exchanges);
