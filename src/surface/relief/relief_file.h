#pragma once
// The relief file's header checks and repairs, a blank relief written, and the mapping of a
// relief file read/write.

#include <cstddef>
#include <cstdint>

#include "surface/relief/relief_header.h"

// Checks a header: a wrong header size, counts past their limits, a step outside 0.05..30 mm or a
// refined flag other than 0 and 1 refuse the file (0). Fields out of their range that have a
// sound value to fall back on are then repaired in place, in offset order. 1 when accepted.
int CheckReliefHeader(TReliefHeader& h);

// Writes the header and zero heights and mask bytes for its counts to the open file, whose space
// is reserved on the disk (so that no write through a mapping meets a full disk). 1 on success.
int WriteBlankRelief(int fd, const TReliefHeader& h);

// A relief file mapped read/write: the whole file and its three parts.
struct TReliefMapping {
  uint8_t* Map = nullptr;
  size_t Length = 0;
  TReliefHeader* Hdr = nullptr;
  int16_t* Heights = nullptr;
  uint8_t* Mask = nullptr;
};

// Maps the open file read/write. Without a header the mapped one is checked, its repairs written
// into the file, and its counts must give the file's length; with one, its counts must. 1 and
// the mapping, or 0 with nothing mapped.
int MapSurfFile(int fd, const TReliefHeader* h, TReliefMapping& m);
