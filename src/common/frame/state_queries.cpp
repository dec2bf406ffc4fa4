/*
 * Answers from gMainFrame and XOptions and stores nothing itself. The mode questions go through
 * one helper that needs a main frame, and the compound questions build on them, so its answer
 * without a frame carries into theirs.
 */
#include "common/frame/state_queries.h"

#include <cstdint>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"

namespace {

bool ModeIs(int mode) { return gMainFrame && XOptions.Mode == mode; }

}  // namespace

bool IsEngraveMode() { return ModeIs(MD_ENGRAVE); }

bool IsSurfMode() { return ModeIs(MD_SURF); }

bool IsMillMode() { return ModeIs(MD_MILL); }

bool IsLaserEngrave() { return gMainFrame && XOptions.IsLaserEngrave != 0; }

bool IsLaserScan() { return gMainFrame && XOptions.IsLaserScan != 0; }

// The frame test is inverted here: without a frame the answer is true.
bool IsLaserDiode() { return !gMainFrame || XOptions.LaserType == 1; }

bool IsImpactOff() { return !IsEngraveMode() || IsLaserEngrave(); }

// Without a frame both mode tests fail, so the option alone decides.
bool IsAbsCoordsOn() {
  if (IsSurfMode()) return false;
  if (IsMillMode()) return true;
  return XOptions.IsAbsCoords != 0;
}

// The mode test must stay first: it is true only with a frame, which makes the dereference valid.
bool IsStone() { return IsEngraveMode() && gMainFrame->IsLayoutView(); }

int GetActiveGraphUpdateFlag() { return XOptions.ToneGraphSel == 1 ? 0x800 : 8; }

bool IsOverWidth1077(int width, bool force) { return force || width > 1077; }

bool IsSelectionEmpty() {
  if (!gMainFrame) return true;
  const TRect r = gMainFrame->GetSelectionRect();
  // Widened before subtracting, since the difference of two 32-bit edges may not fit 32 bits.
  const int64_t w = static_cast<int64_t>(r.right) - r.left;
  const int64_t h = static_cast<int64_t>(r.bottom) - r.top;
  return w == 0 || h == 0;
}

bool UpdateMillSelectState(int& state) {
  const int was = state;
  if (state != 0) {
    bool holds = IsEngraveMode();
    // The order protects the pointer: holds is already false without a frame.
    if (state == 1)
      holds = holds && !IsSelectionEmpty() && gMainFrame->GetWorkRgnKind() == WRGN_USER_RECT;
    else if (state != 2)
      holds = false;
    if (!holds) state = 0;
  }
  return state != was;
}

bool IsFramePanelActive() {
  return gMainFrame && (gMainFrame->IsFramePanelOpen() || gMainFrame->IsFrameEditActive());
}

bool IsFramePanelMode2() {
  return gMainFrame && gMainFrame->IsFramePanelOpen() && gMainFrame->GetFramePanelMode() == 2;
}
