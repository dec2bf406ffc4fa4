/*
 * Answers questions about the current working mode from the global options record. The mode tests
 * need the main frame and are false without it, and the other queries build on them. IsLaserDiode
 * goes the other way and is true without a main frame.
 */
#include "common/state_queries.h"

#include "common/main_frame.h"
#include "common/options_record.h"
#include "raster/material.h"

namespace {

bool ModeIs(int mode) { return gMainFrame && XOptions.Mode == mode; }

}  // namespace

bool IsEngraveMode() { return ModeIs(MD_ENGRAVE); }

bool IsSurfMode() { return ModeIs(MD_SURF); }

bool IsMillMode() { return ModeIs(MD_MILL); }

bool IsLaserEngrave() { return gMainFrame && XOptions.IsLaserEngrave != 0; }

bool IsLaserScan() { return gMainFrame && XOptions.IsLaserScan != 0; }

bool IsLaserDiode() { return !gMainFrame || XOptions.LaserType == 1; }

bool IsImpactOff() { return !IsEngraveMode() || IsLaserEngrave(); }

// The surf and mill modes fix the answer; the option counts only outside them.
bool IsAbsCoordsOn() {
  if (IsSurfMode()) return false;
  if (IsMillMode()) return true;
  return XOptions.IsAbsCoords != 0;
}

// IsEngraveMode is true only when the main frame exists, so the pointer is not null here.
bool IsStone() { return IsEngraveMode() && gMainFrame->IsLayoutView(); }

bool IsTonesEngraveLayer(const TMaterial& material) {
  if (XOptions.IsTonesEngraveOn == 0 || XOptions.IsTonesEngrave == 0) return false;
  const uint32_t a = material.SelTones0, b = material.SelTones1;
  // Both words zero or both all ones give false; 0 with 0xFFFFFFFF gives true.
  return !(a == 0 && b == 0) && !(a == 0xFFFFFFFFu && b == 0xFFFFFFFFu);
}

int GetActiveGraphUpdateFlag() { return XOptions.ToneGraphSel == 1 ? 0x800 : 8; }

bool IsOverWidth1077(int width, bool force) { return force || width > 1077; }
