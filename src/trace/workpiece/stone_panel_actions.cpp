/*
 * Carries out the workpiece panel's commands: typed sizes and positions, centring, fitting, the
 * zero point and the crossing check. An edit is parsed, compared with the present frame and
 * checked against layer locks or the surface scan before anything changes; then the frame is
 * placed, the picture contour updated and the view redrawn. Moves mark the layers modified at
 * once, while size changes switch on transform mode and stay pending. Lengths arrive in
 * millimetres and are held in fine units, and the panel is refreshed from the stored values
 * afterwards.
 */
#include "trace/workpiece/stone_panel_actions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/frame/panel_rules.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "surface/confirm_delete_scan.h"
#include "trace/workpiece/stone_cross_check.h"
#include "trace/workpiece/stone_panel_values.h"

namespace {

// How far the frame and the zero point may stand from the workpiece zero, 1/16000 mm.
constexpr double STONE_PANEL_LIMIT = 40000000;
constexpr double STONE_PANEL_MIN_SIZE_MM = 1;
constexpr double STONE_PANEL_MAX_SIZE_MM = 2500;
constexpr uint32_t STONE_ALL_LAYERS = 0x3FFFFFFF;

// Also the smallest change that counts as one; falling back to 1 keeps it positive when no edit
// step is set.
int32_t StoneGrid() { return gVecEditStep > 0 ? gVecEditStep : 1; }

// The clamp is done in double, before the cast, because converting an out-of-range double to an
// integer is undefined. A typed 3000 mm is 48000000 units and ends at 40000000, which is 2500 mm.
int32_t ClampStonePos(double fine) {
  return static_cast<int32_t>(std::clamp(fine, -STONE_PANEL_LIMIT, STONE_PANEL_LIMIT));
}

int32_t StonePosFromMm(double mm) { return ClampStonePos(std::round(mm * FINE_PER_MM)); }

void ShowAllStoneValues() { PanelServices().UpdateToolDlgs(PANEL_STONE, PANEL_ALL); }

void MarkStoneLayersModified(uint32_t mask) {
  if (mask) gLayers->SetModified(static_cast<int>(mask), true, false, false);
}

// What an accepted edit does to the frame.
struct TStoneEditMove {
  int32_t X = 0, Y = 0;
  int32_t W = 0, H = 0;  // a new size (one of them), or both 0 for a move
  bool WidthLeads = true;
  bool ZeroOffset = false;  // the zero point's offset changed, not the frame
};

// A change smaller than one grid step is dropped before the lock check, so retyping the shown size
// has no effect. Transform mode goes on only once the edit is certain to be taken.
bool TakeStoneSize(int id, double mm, const TImgPlace& p, TStoneEditMove& m) {
  const int32_t size = MmToFineUnits(std::clamp(mm, STONE_PANEL_MIN_SIZE_MM, STONE_PANEL_MAX_SIZE_MM));
  const bool width = id == STONE_ID_WIDTH;
  if (std::abs(int64_t{width ? p.W : p.H} - size) < StoneGrid()) return false;
  if (!CheckLyrsUnlocked(id, false)) return false;
  gLayers->SetTransformMode(true);
  (width ? m.W : m.H) = size;
  m.WidthLeads = width;
  return true;
}

// The offset is a reference into the stone record, so it is written only after the user has agreed
// about the surface scan; an unchanged value does not raise the question.
bool TakeStoneZeroOffset(int id, double mm, TStoneEditMove& m) {
  TStoneInfo& stone = PanelStone();
  int32_t& offset = id == STONE_ID_LEFT ? stone.ZeroX : stone.ZeroY;
  const int32_t v = StonePosFromMm(mm);
  if (v == offset || !AskStoneSurfaceScan(id)) return false;
  offset = v;
  m.ZeroOffset = true;
  return true;
}

bool TakeStonePos(int id, int32_t v, int32_t current, int32_t& pos) {
  if (v == current || !CheckLyrsUnlocked(id, false)) return false;
  pos = v;
  return true;
}

}  // namespace

// Without a document the callers get a shared stand-by record, reset at each call, so they need no
// null test.
TStoneInfo& PanelStone() {
  static TStoneInfo none;
  if (gDoc) return gDoc->Stone;
  none.Reset();
  return none;
}

bool ApplyStoneEdit(int id, const std::string& text, bool manualZero) {
  double mm = 0;
  if (!gLayers || !ParseStoneLength(text, XOptions.IsInches != 0, mm)) {
    ShowAllStoneValues();
    return false;
  }
  const TImgPlace p = GetImgPlace(*gLayers, StoneGrid());
  const TStoneInfo& stone = PanelStone();
  // Starts from the present place, so an axis the edit does not touch keeps its position.
  TStoneEditMove m{p.X, p.Y};
  bool taken = false;
  switch (id) {
    case STONE_ID_WIDTH:
    case STONE_ID_HEIGHT:
      taken = TakeStoneSize(id, mm, p, m);
      break;
    case STONE_ID_LEFT:
    case STONE_ID_TOP:
      if (manualZero)
        taken = TakeStoneZeroOffset(id, mm, m);
      else if (id == STONE_ID_LEFT)
        taken = TakeStonePos(id, StonePosFromMm(mm), p.X, m.X);
      else
        taken = TakeStonePos(id, StonePosFromMm(mm), p.Y, m.Y);
      break;
    // The distance is measured from the right edge and turned into a left position: a stone 100 mm
    // wide with a frame of 30 mm and a typed 20 gives 100 - 30 - 20 = 50 mm.
    case STONE_ID_RIGHT:
      // The zero point has no right or bottom offset: the frame stays where it is.
      taken = manualZero ||
              TakeStonePos(id, ClampStonePos(static_cast<double>(stone.Width) - p.W - std::round(mm * FINE_PER_MM)),
                           p.X, m.X);
      break;
    case STONE_ID_BOTTOM:
      taken = manualZero ||
              TakeStonePos(id, ClampStonePos(static_cast<double>(stone.Height) - p.H - std::round(mm * FINE_PER_MM)),
                           p.Y, m.Y);
      break;
    default:
      break;
  }
  if (taken) {
    const bool sized = m.W > 0 || m.H > 0;
    // Opened before the frame is placed, and only for a real move: a size or zero offset edit
    // leaves X and Y equal to the present ones.
    if (m.X != p.X || m.Y != p.Y) gUndo.BeginMove();
    if (sized)
      PlaceImgFrame(m.X, m.Y, m.W, m.H, m.WidthLeads);
    else
      PlaceImgFrame(m.X, m.Y);
    // A scaling stays pending until it is confirmed; a move is a change of the layers.
    if (!sized) MarkStoneLayersModified(m.ZeroOffset ? STONE_ALL_LAYERS : gLayers->FrameMask);
    PictContourServices().UpdatePictContour(sized ? PICT_CONTOUR_OUTLINE : PICT_CONTOUR_LAUNCH);
    ViewServices().UpdateView(0);
  }
  ShowAllStoneValues();
  return taken;
}

// Callers must have checked that gLayers exists and that the layers are unlocked; neither is
// tested here.
void PlaceImageOnStone(int32_t x, int32_t y) {
  gUndo.BeginMove();
  PlaceImgFrame(x, y);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_LAUNCH);
  MarkStoneLayersModified(gLayers->FrameMask);
  ShowAllStoneValues();
  ViewServices().UpdateView(0);
}

void StoneCenter(bool acrossWidth) {
  if (!gLayers) return;
  const TImgPlace p = GetImgPlace(*gLayers, StoneGrid());
  const TStoneInfo& stone = PanelStone();
  const int64_t room = acrossWidth ? int64_t{stone.Width} - p.W : int64_t{stone.Height} - p.H;
  // A frame larger than the stone gives a negative place: 100 mm less 140 mm leaves -40, so the
  // frame starts at -20 mm and overhangs equally on both sides.
  const int32_t centre = ClampToInt(std::max<int64_t>(room / 2, -40000000));
  if (!CheckLyrsUnlocked(0, false)) return;
  const int32_t now = acrossWidth ? p.X : p.Y;
  // Within one grid step the frame counts as centred, which avoids an undo step for a move that
  // would hardly show.
  if (std::abs(int64_t{now} - centre) <= StoneGrid()) return;
  if (acrossWidth)
    PlaceImageOnStone(centre, p.Y);
  else
    PlaceImageOnStone(p.X, centre);
}

void StoneImageTopLeft() {
  if (gLayers && CheckLyrsUnlocked(0, false)) PlaceImageOnStone(0, 0);
}

void StoneMaxSize() {
  if (!gLayers || !CheckLyrsUnlocked(0, false)) return;
  const TImgPlace p = GetImgPlace(*gLayers, StoneGrid());
  const TStoneInfo& stone = PanelStone();
  // Only enlarges: a frame that already reaches the stone's size in either direction is left
  // alone. The tests for zero also protect the divisions below.
  if (p.W <= 0 || p.H <= 0 || p.W >= stone.Width || p.H >= stone.Height) return;
  // The side with the smaller scale factor leads, so the other still fits. For a 100 x 60 stone
  // and a 20 x 10 frame, 60/10 = 6 is at least 100/20 = 5, so the width leads and becomes 100; in
  // proportion the height is 50.
  const bool widthLeads = static_cast<double>(stone.Height) / p.H >= static_cast<double>(stone.Width) / p.W;
  gLayers->SetTransformMode(true);
  PlaceImgFrame(0, 0, widthLeads ? stone.Width : 0, widthLeads ? 0 : stone.Height, widthLeads);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_OUTLINE);
  ShowAllStoneValues();
  ViewServices().UpdateView(0);
}

// The panel is marked busy just while the question is open, and the focus goes back to the edited
// field whatever the answer; a focusId of 0 leaves it alone.
bool AskStoneSurfaceScan(int focusId) {
  IPanelServices& s = PanelServices();
  s.SetWorkpiecePanelBusy(true);
  const bool ok = ConfirmDeleteSurfaceScan();
  s.SetWorkpiecePanelBusy(false);
  if (focusId > 0) s.FocusControl(focusId);
  return ok;
}

bool SetStoneZeroPos(int item) {
  if (item < 1 || item > 9) return false;
  if (!AskStoneSurfaceScan(0)) {
    // The user kept the scan, so the panel is set back to the zero position still stored.
    PanelServices().UpdateToolDlgs(PANEL_STONE, STONE_SHOW_ZERO_POS);
    return false;
  }
  TStoneInfo& stone = PanelStone();
  // Items count from 1 and kinds from 0, so items 1 to 9 become 0 to 8. The manual offsets
  // belonged to the former position and are cleared with it.
  stone.ZeroKind = item - 1;
  stone.ZeroX = stone.ZeroY = 0;
  PanelServices().UpdateToolDlgs(PANEL_STONE, STONE_SHOW_ZERO);
  if (gLayers) MarkStoneLayersModified(STONE_ALL_LAYERS);
  ViewServices().UpdateView(0);
  return true;
}

void SetStoneCrossCheck(bool on) {
  XOptions.IsStoneCrossCheck = on ? 1 : 0;
  if (on) {
    gStoneCrossCheck.Start();
    PictContourServices().UpdatePictContour(PICT_CONTOUR_OUTLINE);
    return;
  }
  gStoneCrossCheck.Stop();
  // Follows Stop so that an ended worker's state is cleared completely. If Stop timed out, Reset
  // leaves the stop request standing and the worker still ends by it.
  gStoneCrossCheck.Reset(false);
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
}
