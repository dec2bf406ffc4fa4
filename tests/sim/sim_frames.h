#pragma once
// The framing the controller speaks on its line: blocks of data followed by their CRC-8, and
// the one-byte acknowledgement '$' with which it takes a block on a COM port. What the blocks
// mean is up to the controller built on top.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/sim_line.h"

inline constexpr uint8_t SIM_ACK = '$';

enum class TSimRead { Ok, BadCrc, Timeout };

// Reads n data bytes and their CRC-8 into data (what came, on a time-out).
TSimRead SimReadBlock(TSimLine& line, size_t n, std::vector<uint8_t>& data, uint32_t timeoutMs);
// Sends the data followed by its CRC-8.
bool SimWriteBlock(TSimLine& line, const std::vector<uint8_t>& data);
bool SimWriteAck(TSimLine& line);
