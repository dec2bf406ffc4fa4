#pragma once
// The names the command log spells flag words and data-request actions with: the setup flags
// (M_*), the command-block flags (MC_*), the flags of a data request (AF_*) and the request's
// action (ACT_*).

#include <cstdint>
#include <string>

// Which names FormatFlagNames uses.
enum : int { FLAG_NAMES_AF = 1, FLAG_NAMES_M = 2, FLAG_NAMES_MC = 3 };

// out becomes the names of the set bits among the lowest nBits, from bit nBits - 1 down to bit
// 0, joined without separator (every name brings its own leading blank). Bits beyond a table,
// and an unknown table, add nothing.
void FormatFlagNames(std::string& out, uint32_t flags, int table, int nBits);

// An action code after the prefix ACT_: 0 "NULL" .. 5 "SCAN", "UNKNOWN" otherwise.
const char* GetActName(int code);
