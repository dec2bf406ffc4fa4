/*
 * Spells flag words and action codes for the log by indexing name tables with the bit number or
 * the code. An entry's place is therefore its meaning, and inserting one shifts the names of all
 * that follow.
 */
#include "link/wire/log_flag_names.h"

#include <array>
#include <span>

#include "common/setup/setup_state.h"
#include "link/wire/mx_cmd_block.h"
#include "link/wire/work_loop_data.h"

namespace {

constexpr std::array<const char*, AF_NAMED_BITS> kAfNames = {
    " AF_LEFT",      " AF_RIGHT",      " AF_RESUME",       " AF_VECDIRBACK",  " AF_VECLAST",
    " AF_ZCTL",      " AF_ZOFF",       " AF_MOVEOUTSW",    " AF_CLRABS",      " AF_ESW_NOERR",
    " AF_RETUNIDIR", " AF_MOVEXFIRST", " AF_NOERR_MGALOW", " AF_MGINTERLACE", " AF_MGSAVETESTFA",
    " AF_ZBASE",     " AF_ZPRESCAN"};

constexpr std::array<const char*, 6> kActNames = {"NULL", "LINE", "MOVE", "STOP", "VEC", "SCAN"};

std::span<const char* const> Table(int table) {
  switch (table) {
    case FLAG_NAMES_AF: return kAfNames;
    case FLAG_NAMES_M: return {SetupFlagNames, SETUP_N_FLAG_NAMES};
    case FLAG_NAMES_MC: return {MCmdFlagNames, MC_N_FLAG_NAMES};
    default: return {};
  }
}

}  // namespace

// With flags 0x5, the AF table and nBits 3, bits 2 and 0 give " AF_RESUME AF_LEFT".
void FormatFlagNames(std::string& out, uint32_t flags, int table, int nBits) {
  out.clear();
  const std::span<const char* const> names = Table(table);
  for (int bit = nBits - 1; bit >= 0; --bit) {
    // The test against 32 keeps the shift below defined for a 32-bit word, and the one against the
    // table size keeps the index within the names.
    if (bit >= 32 || static_cast<size_t>(bit) >= names.size()) continue;
    if (flags & (1u << bit)) out += names[static_cast<size_t>(bit)];
  }
}

const char* GetActName(int code) {
  if (code < 0 || static_cast<size_t>(code) >= kActNames.size()) return "UNKNOWN";
  return kActNames[static_cast<size_t>(code)];
}
