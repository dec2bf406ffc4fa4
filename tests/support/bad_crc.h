#pragma once
// A frame followed by a CRC byte that is certainly wrong, for the tests of the link's checks.

#include <cstdint>
#include <vector>

#include "common/math/checksums.h"

inline std::vector<uint8_t> WithBadCrc(std::vector<uint8_t> data) {
  data.push_back(static_cast<uint8_t>(GetCrc8(data.data(), data.size()) ^ 0x5A));
  return data;
}
