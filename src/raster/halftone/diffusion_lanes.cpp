/*
 * Checks at run time for AVX2, which lane stepping needs.
 */
#include "raster/halftone/diffusion_lanes.h"

namespace diffusion {

bool CanStepLanes() {
#if defined(VORBLEN_LANES_VECTOR)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  // The lanes are built only for x86.
  return false;
#endif
}

}  // namespace diffusion
