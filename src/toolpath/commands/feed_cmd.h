#pragma once
// The feed command that goes before a move whose feed differs from the last one sent.

#include <cstdint>

#include "toolpath/model/vec_cmd.h"

// The feed command's value word: units of 10 micrometres per second, at least 1; a feed beyond
// what the word holds is sent as the largest it holds.
inline uint16_t FeedCmdValue(int feed) {
  const int value = feed / VEC_FEED_UNIT;
  if (value < 1) return 1;
  return value > 0xFFFF ? 0xFFFF : static_cast<uint16_t>(value);
}

// The feed command's first word as PutCmdWords takes it: the code with the rapid flag as its
// parameter, the value, the special word and no Z correction.
inline uint64_t FeedCmdWord(int feed, bool rapid) {
  return uint64_t{VCMD_FEED} | uint64_t{rapid ? 1u : 0u} << 8 | uint64_t{FeedCmdValue(feed)} << 16 |
         uint64_t{static_cast<uint16_t>(VEC_SPECIAL)} << 32;
}
