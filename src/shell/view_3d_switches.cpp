/*
 * Each flip changes a copy, so the caller must store the result.
 */
#include "shell/view_3d_switches.h"

TViewPasses FlipViewWire(TViewPasses p) {
  p.Wire = p.Wire ? 0 : 1;
  if (!p.Wire && !p.Fill) p.Fill = 1;
  return p;
}

TViewPasses FlipViewFill(TViewPasses p) {
  p.Fill = p.Fill ? 0 : 1;
  if (!p.Fill && !p.Wire) p.Wire = 1;
  return p;
}
