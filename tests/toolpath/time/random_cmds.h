#pragma once
// Random command lists for the work-time estimates: the same list for the same seed.

#include <cstdint>
#include <vector>

#include "toolpath/model/tp_model_fixture.h"
#include "vec_time_fixture.h"

// A toolpath of n commands drawn from seed: moves of every size (none, single steps, up to the
// largest delta) that wander, reverse and plunge, feeds (none, rapid, very slow and fast),
// spindle, coolant and dwell commands, pauses, and an end now and then.
inline std::vector<TVecCmd> RandomCmds(uint32_t seed, int n, bool stops) {
  std::vector<TVecCmd> cmds;
  int dir[3] = {1, 1, -1};
  for (int i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    const uint32_t r = (seed >> 8) % 1000;
    const uint32_t s = seed >> 12;
    if (r < 25) {
      const int feeds[] = {0, 10, 600, 2000, 15000, 40000, 120000, 655350};
      cmds.push_back(TpFeed(feeds[s % 8], i, r < 5));
    } else if (r < 30) {
      const int codes[] = {VCMD_SPINDLE_CW, VCMD_COOLANT_ON, VCMD_DWELL, VCMD_SPINDLE_OFF,
                           VCMD_Z_UP, VCMD_LINE};
      cmds.push_back(TpSpecial(codes[s % 6], static_cast<int>(s % 3), 1200, i));
    } else if (r == 30 && stops) {
      cmds.push_back(TpSpecial(s % 2 ? VCMD_M0 : VCMD_M1, 0, 0, i));
    } else if (r == 31 && stops && s % 4 == 0) {
      cmds.push_back(TpSpecial(VCMD_M2, 0, 0, i));
    } else if (r < 45) {
      cmds.push_back(TpMove(0, 0, 0, i));
    } else {
      for (int k = 0; k < 3; ++k)
        if ((s >> (3 * k)) % 9 == 0) dir[k] = -dir[k];
      const int scale[] = {1, 3, 40, 400, 4000, 32766};
      const int big = scale[(s >> 9) % 6];
      const int dx = (r % 3 == 0) ? 0 : dir[0] * static_cast<int>(1 + s % big);
      const int dy = (r % 5 == 0) ? 0 : dir[1] * static_cast<int>(1 + (s >> 3) % big);
      const int dz = (r % 7 != 0) ? 0 : dir[2] * static_cast<int>(1 + (s >> 5) % big);
      cmds.push_back(TpMove(dx, dy, dz, i, r % 11 == 0));
    }
  }
  cmds.push_back(TpSpecial(VCMD_M30, 0, 0, n));
  return cmds;
}

