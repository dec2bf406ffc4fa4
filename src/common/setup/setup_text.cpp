/*
 * Each formatter replaces whatever out held with one complete line.
 */
#include "common/setup/setup_text.h"

#include <cstdio>

void FormatZCtl(std::string& out, const TZCtlParams& p) {
  out = "ZCtl = ";
  char buf[16];
  for (int i = 0; i < ZCTL_N_NAMED; ++i) {
    const int32_t v = p.Val[static_cast<size_t>(i)];
    if (i == ZCTL_KIND_FIELD) {
      std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(v));
    } else {
      std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    }
    out += buf;
    // Index 26, the last named value, takes the line end; the 8 unnamed words after it are not
    // written.
    out += i + 1 < ZCTL_N_NAMED ? ", " : "\n";
  }
}

void FormatMDrive(std::string& out, const std::array<uint8_t, 8>& bytes) {
  out = "MDrive = ";
  // Six separators for bytes 0..5; bytes 6 and 7, the A pair, are left out.
  static const char* const kAfter[6] = {", ", ",   ", ", ", ",   ", ", ", "\n"};
  char buf[8];
  for (size_t i = 0; i < 6; ++i) {
    std::snprintf(buf, sizeof buf, "0x%02X", bytes[i]);
    out += buf;
    out += kAfter[i];
  }
}
