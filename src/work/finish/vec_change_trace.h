#pragma once
// The controller's vector-queue diagnostics after a vector error (OE_RVERR), read into the
// worker's 72-word block and written to the log.

#include <array>
#include <cstdint>
#include <string>

#include "link/worker/work_records.h"

// The log text of the block (72 little-endian 32-bit fields; 24, 25, 27 and 28 are floats) for
// the error's detail.
std::string FormatVecChangeTrace(int32_t detail,
                                 const std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE>& block);
