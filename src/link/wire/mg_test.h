#pragma once
// The magnet test's parameter block, which the TEST exchange sends to the controller; the
// engine (link/mgtest) fills it before it runs MCMD_TEST.

#include <cstdint>

// Test modes (fa_cmd).
enum : uint16_t { MG_MODE_FA = 0, MG_MODE_NOPULSE = 1, MG_MODE_IMP = 2, MG_MODE_DATA = 3,
                  MG_MODE_RI_CNT = 4, MG_MODE_MI_CNT = 5 };

inline constexpr int FACTL_SIZE = 16;

struct TFACtl {
  uint16_t fa_cmd = 0;    // 0: test mode
  uint16_t is_mg_up = 0;  // 2: "Up impulse" switch
  uint16_t f = 0;         // 4: frequency, 0.1 Hz
  uint16_t a = 0;         // 6: amplitude
  uint32_t t_imp = 0;     // 8: impulse time
  uint32_t t_req = 0;     // 12: request time, microseconds
};

// The 16-byte little-endian wire form.
void EncodeFACtl(const TFACtl& c, uint8_t* out);
