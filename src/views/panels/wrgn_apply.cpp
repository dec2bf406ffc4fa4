/*
 * Turns the panel's input into changes of gSelection. ApplyRegion takes a fresh frame from
 * CurrentRgnFrame, lets RgnEditRect change a copy of its rectangle, restores the proportion if
 * locked, then clips and stores the result. The frame's rectangle is scaled by Mult, while
 * gSelection holds unscaled coordinates, so a layer's region is divided by Mult before it is
 * stored. CenterRegion starts from the same frame but computes the new position itself.
 */
#include "views/panels/wrgn_apply.h"

#include <algorithm>
#include <cstdint>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/seams/view_services.h"
#include "document/undo/undo_record.h"
#include "raster/material/comb_layer.h"
#include "views/panels/wrgn_units.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/selection/selection_rules.h"

namespace {

// 0.1 mm in 1/16000 mm.
constexpr int WRGN_LAYOUT_GRID = 1600;

// Undoes the scaling of CurrentRgnFrame. The division drops the remainder: with m = 4, an edge at
// 103 becomes 25.
TRect RgnDivide(const TRect& r, int m) {
  if (m <= 1) return r;
  return TRect{r.left / m, r.top / m, r.right / m, r.bottom / m};
}

// The region's edit of that id, moved or resized; false for an id it does not know or a text
// that is no number (rewrite then holds the edit's text).
struct TRgnEdit {
  bool Move = false;
  bool Size = false;
  bool WidthChanged = false;
  bool HeightChanged = false;
};

bool RgnEditRect(int id, const std::string& text, const TRgnFrame& f, TRect& r, TRgnEdit& e,
                 std::string& rewrite) {
  const int32_t grid = WRgnGridStep();
  int32_t v = 0;
  switch (id) {
    case IDC_WRGN_LEFT:
      // The old value goes in first because ParseRegionEdge formats it into rewrite when the text
      // is no number.
      v = r.left;
      if (!ParseRegionEdge(text, v, 0, RGN_AXIS_X, grid, f, rewrite)) return false;
      r.right += v - r.left;
      r.left = v;
      e.Move = true;
      return true;
    case IDC_WRGN_TOP:
      v = r.top;
      if (!ParseRegionEdge(text, v, 0, RGN_AXIS_Y, grid, f, rewrite)) return false;
      r.bottom += v - r.top;
      r.top = v;
      e.Move = true;
      return true;
    case IDC_WRGN_RIGHT: {
      // The edit shows the distance from the region's right edge to the object's right side. With
      // a width of 1000 and a region from 100 to 300, a typed distance of 200 puts the right edge
      // at 800 and the left at 600. A negative distance counts as 0.
      v = f.Width - r.right;
      if (!ParseRegionEdge(text, v, 0, RGN_AXIS_X, grid, f, rewrite)) return false;
      const int32_t right = f.Width - std::max(v, 0);
      r.left += right - r.right;
      r.right = right;
      e.Move = true;
      return true;
    }
    case IDC_WRGN_BOTTOM: {
      v = f.Height - r.bottom;
      if (!ParseRegionEdge(text, v, 0, RGN_AXIS_Y, grid, f, rewrite)) return false;
      const int32_t bottom = f.Height - std::max(v, 0);
      r.top += bottom - r.bottom;
      r.bottom = bottom;
      e.Move = true;
      return true;
    }
    case IDC_WRGN_WIDTH:
      // The left edge is passed as the base, so the typed width comes back as the new right edge,
      // and a rewrite shows the width rather than the edge.
      v = r.right;
      if (!ParseRegionEdge(text, v, r.left, RGN_AXIS_X, grid, f, rewrite)) return false;
      r.right = v;
      e.Size = e.WidthChanged = true;
      return true;
    case IDC_WRGN_HEIGHT:
      v = r.bottom;
      if (!ParseRegionEdge(text, v, r.top, RGN_AXIS_Y, grid, f, rewrite)) return false;
      r.bottom = v;
      e.Size = e.HeightChanged = true;
      return true;
    default:
      return false;
  }
}

// The proportional style keeps the region's shape when one side is typed.
void KeepRgnShape(TRect& r, const TRect& old, const TRgnEdit& e) {
  // The old sides are measured in 64 bits, and an empty old region has no shape to keep. A 200 by
  // 100 region typed to a width of 300 becomes 150 high.
  const int64_t ow = static_cast<int64_t>(old.right) - old.left;
  const int64_t oh = static_cast<int64_t>(old.bottom) - old.top;
  if (ow <= 0 || oh <= 0) return;
  if (e.WidthChanged)
    r.bottom = r.top + static_cast<int32_t>(static_cast<double>(r.right - r.left) / ow * oh);
  else if (e.HeightChanged)
    r.right = r.left + static_cast<int32_t>(static_cast<double>(r.bottom - r.top) / oh * ow);
}

// What follows every change of the region: no undo of the old one, new frames, a modified
// layout.
void RgnChanged() {
  gUndo.SelRect = TRect{};
  if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  MarkLayoutChanged();
}

}  // namespace

// Without a current layer the step is 0, which RoundToStep takes as no snapping.
int WRgnGridStep() {
  if (IsStone()) return WRGN_LAYOUT_GRID;
  const TRgnFrame f = CurrentRgnFrame();
  return f.Material.CpStep * UsesCombLayer(f.Material);
}

TRgnApplyResult ApplyRegion(int id, const std::string& text, bool& force) {
  TRgnApplyResult out;
  // The proportions are handled before the frame is read, so they can be typed while no region is
  // shown.
  if (id == IDC_WRGN_PROP_W || id == IDC_WRGN_PROP_H) {
    double& value = id == IDC_WRGN_PROP_W ? gSelection.LockW : gSelection.LockH;
    out.Stored = ParseProportion(text, value, out.Rewrite);
    return out;
  }
  const TRgnFrame f = CurrentRgnFrame();
  // The length edits act only on a region the panel shows.
  if (!f.Shown) return out;
  TRect r = f.Rect;
  TRgnEdit e;
  if (!RgnEditRect(id, text, f, r, e, out.Rewrite)) return out;
  // A move sets neither size flag, so the shape correction leaves it alone.
  if (gSelection.IsPropLock) KeepRgnShape(r, f.Rect, e);
  // The comparison is made in the frame's scaled units, before the division could hide a small
  // change or make one up.
  if (r == f.Rect && !force) return out;
  force = false;
  r = RgnDivide(r, f.Mult);
  ClipSelRect(r, f.Owner, e.Move, f.OnWorkpiece);
  // Only a resize can be refused as too small; the region then goes back to the stored rectangle,
  // and the steps below still run.
  if (e.Size && IsSelRectTooSmall(r, f.Owner)) r = gSelection.Rect;
  SetSelectionRect(r, f.Owner, true);
  RgnChanged();
  out.Stored = true;
  return out;
}

void SetRegionStyle(int style) { gSelection.IsPropLock = style == WRGN_PROPORTIONAL; }

int GetRegionStyle() { return gSelection.IsPropLock ? WRGN_PROPORTIONAL : WRGN_FREEHAND; }

void CenterRegion(bool across) {
  const TRgnFrame f = CurrentRgnFrame();
  if (!f.Shown) return;
  TRect r = f.Rect;
  if (across) {
    // Half the free space goes before the region: a region from 100 to 300 in a width of 1000
    // moves to 400 to 600. Both edges shift by the same amount, so the size stays.
    const int32_t left = std::max((f.Width + r.left - r.right) / 2, 0);
    r.right += left - r.left;
    r.left = left;
  } else {
    const int32_t top = std::max((f.Height + r.top - r.bottom) / 2, 0);
    r.bottom += top - r.top;
    r.top = top;
  }
  // A workpiece region is written straight into gSelection, so the redraw, the size text and the
  // layer frames are brought up to date here.
  if (f.OnWorkpiece) {
    gSelection.Rect = r;
    if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
    ViewServices().UpdateSizeText();
    if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  } else {
    SetSelectionRect(RgnDivide(r, f.Mult), f.Owner, true);
  }
  MarkLayoutChanged();
}
