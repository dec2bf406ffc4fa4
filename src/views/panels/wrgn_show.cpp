/*
 * Gathers what the panel displays from the selection, the layer table and the worker, and derives
 * the enabling of its controls. CurrentRgnTexts formats the region through the same frame that
 * ApplyRegion edits, so shown and typed values share their units. CurrentWRgnState takes the
 * snapshot that reads global state; WRgnEnabling then works from that record alone.
 */
#include "views/panels/wrgn_show.h"

#include <mutex>

#include "common/frame/main_frame.h"
#include "common/frame/number_stepping.h"
#include "common/frame/state_queries.h"
#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "views/panels/wrgn_apply.h"
#include "views/panels/wrgn_units.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"

namespace {

constexpr int STR_WRGN_TITLE = 209;
constexpr int STR_WRGN_WORKPIECE = 211;
constexpr int STR_WRGN_IMAGE = 326;

}  // namespace

// Horizontal and vertical edits alternate. CurrentRgnTexts takes the axis from the index, even for
// X and odd for Y, so a new order has to change there too.
const std::array<int, 6> kRgnLengthEdits = {IDC_WRGN_LEFT,  IDC_WRGN_TOP,   IDC_WRGN_RIGHT,
                                            IDC_WRGN_BOTTOM, IDC_WRGN_WIDTH, IDC_WRGN_HEIGHT};

TRgnTexts CurrentRgnTexts() {
  TRgnTexts t;
  // The proportions are filled before the test for a shown region, so they appear without one.
  t.PropW = FormatProportion(gSelection.LockW);
  t.PropH = FormatProportion(gSelection.LockH);
  const TRgnFrame f = CurrentRgnFrame();
  if (!f.Shown) return t;
  const TRect& r = f.Rect;
  // Right and bottom are distances to the far sides: a region from 100 to 300 in a width of 1000
  // gives left 100, right 700 and width 200. The subtractions are widened to 64 bits first.
  const int64_t values[6] = {r.left,
                             r.top,
                             static_cast<int64_t>(f.Width) - r.right,
                             static_cast<int64_t>(f.Height) - r.bottom,
                             static_cast<int64_t>(r.right) - r.left,
                             static_cast<int64_t>(r.bottom) - r.top};
  for (int i = 0; i < 6; ++i) {
    const int axis = i % 2 == 0 ? RGN_AXIS_X : RGN_AXIS_Y;
    t.Lengths[i] = FormatRgnLength(RgnToMm(values[i], axis, f));
  }
  return t;
}

std::string RegionTitle() {
  return LoadStr(STR_WRGN_TITLE) +
         LoadStr(gSelection.Layer == SEL_WORK_UNITS ? STR_WRGN_WORKPIECE : STR_WRGN_IMAGE) +
         ", " + LengthUnitText();
}

TWRgnState CurrentWRgnState() {
  TWRgnState s;
  bool busy = false;
  {
    // The lock covers just the query about running work and is released before the rest is
    // gathered.
    std::lock_guard lock(gWorkThread.WorkLock);
    busy = IsWorkRunning(true);
  }
  s.Free = !busy && !(gMainFrame && (gMainFrame->IsFramePanelOpen() ||
                                     gMainFrame->IsFrameEditActive()));
  s.Layout = IsEngraveMode() && IsStone();
  s.Layers = gLayers && gLayers->HasLayers();
  s.Transform = gLayers && gLayers->IsTransform != 0;
  // A copy is normalised, so the emptiness test doesn't alter the corners stored in gSelection.
  TRect r = gSelection.Rect;
  NormalizeRect(r);
  s.RegionEmpty = IsRectEmpty(r);
  s.OwnerIsViewLayer = gSelection.Layer == GetViewLyrIndex();
  s.LayoutEditMode = gSelection.IsLayoutEditMode;
  s.Proportional = gSelection.IsPropLock;
  return s;
}

TWRgnEnabling WRgnEnabling(const TWRgnState& s) {
  TWRgnEnabling e;
  const bool nothing = !s.Layout && !s.Layers;
  e.Style = s.Free && !s.Transform;
  // The lengths need a region of the layer in view, while Destroy needs only some region: one
  // owned by another layer can be removed but not edited by numbers.
  e.Lengths = e.Style && !s.RegionEmpty && s.OwnerIsViewLayer;
  // In the layout's edit mode this label stays enabled even when the length edits are off.
  e.StyleLabel = e.Lengths || (s.Layout && s.LayoutEditMode);
  e.Destroy = e.Style && !s.RegionEmpty;
  e.MaxSize = e.Style && !nothing && (s.Layers || s.Layout);
  e.LayoutEdit = s.Free && s.Layout && !s.Transform;
  e.LayoutEditShown = s.Layout;
  e.Proportion = e.Style && s.Proportional;
  return e;
}

unsigned RgnEditOptions(bool onLayout) {
  // Both conditions must hold, so a layer's region keeps the snapping bits even when onLayout is
  // set.
  const bool workpieceEdit = onLayout && gSelection.Layer == SEL_WORK_UNITS;
  return NUMEDIT_STEP_KEYS | (workpieceEdit ? 0u : NUMEDIT_SNAP | NUMEDIT_LAYER_STEP);
}
