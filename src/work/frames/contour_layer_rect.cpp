/*
 * Works out the rectangle, in 1/16000 mm, that one layer adds to the layers contour, and gathers
 * those rectangles into a union. CollectLayerRect turns a display position into a slot, asks
 * TakesPosition whether the choice takes it, cuts the rectangle to the selection, widens a picture
 * by its run-ups and snaps the result to the contour grid. Only then does it touch the caller's
 * TContourLayers, so a refused layer leaves that unchanged.
 */
#include "work/frames/contour_layer_rect.h"

#include <algorithm>
#include <cmath>

#include "common/math/rounding.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/path_clip_services.h"
#include "raster/material/ramp_services.h"
#include "trace/raster/contour_step.h"
#include "work/frames/frame_contour.h"
#include "work/frames/map_contour_frames.h"

namespace {


bool IsEmptyRect(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }
bool HasSelection(const TRect& s) { return s.left || s.top || s.right || s.bottom; }

bool TakesPosition(const TLayers& t, const TLayer& l, int pos, int selMode) {
  switch (selMode) {
    case CONT_LYRS_VISIBLE: return l.IsVisible();
    case CONT_LYRS_CURRENT: return pos == t.CurPos;
    case CONT_LYRS_ALL: return true;
    case CONT_LYRS_SELECTED: return t.IsLyrSelected(pos);
    default: return false;
  }
}

// A drawing cut to the selection covers the bounds of what is left of it, at least two contour
// cells each way.
TRect ClippedDrawingRect(const TLayer& l, const TRect& selRect) {
  TVecPath clipped;
  const int clip = PathClipServices().ClipVecPathSel(l, selRect, &clipped);
  if (clip == PATH_CLIP_WHOLE) return GetLyrRect(l);
  // Any result other than whole or cut gives an empty rectangle, which CollectLayerRect turns
  // down.
  if (clip != PATH_CLIP_CUT) return {};
  const TRectF b = GetVecPathBounds(clipped);
  // A straight horizontal or vertical line has bounds with no height or width; the minimum keeps
  // its rectangle from being empty.
  const double least = 2.0 * ContourStepMkm();
  const int32_t left = RoundToInt((double(b.x) - l.VecX) * CONTOUR_UNITS_PER_MKM) + l.X;
  const int32_t top = RoundToInt((double(b.y) - l.VecY) * CONTOUR_UNITS_PER_MKM) + l.Y;
  return {left, top, left + RoundToInt(std::max<double>(b.width, least) * CONTOUR_UNITS_PER_MKM),
          top + RoundToInt(std::max<double>(b.height, least) * CONTOUR_UNITS_PER_MKM)};
}

}  // namespace

void SnapRectToContourStep(TRect& rect) {
  // With a 50 micrometre step a cell is 800 units: a right edge of 1601 becomes 2400, while 1600
  // stays.
  const int64_t cell = int64_t{ContourStepMkm()} * CONTOUR_UNITS_PER_MKM;
  if (cell <= 0) return;
  rect.right = ClampToInt(CeilDiv(rect.right, cell) * cell);
  rect.bottom = ClampToInt(CeilDiv(rect.bottom, cell) * cell);
}

bool CollectLayerRect(int pos, int selMode, bool withRunUp, const TRect& selRect,
                      TContourLayers& layers) {
  if (!gLayers) return false;
  TLayers& t = *gLayers;
  if (pos == -1) pos = t.CurPos;
  if (pos < 0 || pos >= t.Count) return false;
  const int slot = t.Order[static_cast<size_t>(pos)];
  if (slot < 0 || slot >= MAX_N_LAYERS) return false;
  const TLayer& l = t.GetLyr(slot);
  if (!l.IsUsed() || (l.IsVector() && l.IsRepeat())) return false;
  if (!TakesPosition(t, l, pos, selMode)) return false;
  const bool sel = HasSelection(selRect);
  TRect r = l.IsVector() && sel ? ClippedDrawingRect(l, selRect) : GetLyrRect(l);
  // The cut comes before the run-ups, so a picture's run-ups may reach beyond the selection.
  if (sel)
    r = {std::max(r.left, selRect.left), std::max(r.top, selRect.top),
         std::min(r.right, selRect.right), std::min(r.bottom, selRect.bottom)};
  if (IsEmptyRect(r)) return false;
  if (withRunUp && l.IsRaster()) {
    const int32_t runUp = ClampToInt(int64_t{GetRampLenFor(l.Material, 0)} * CONTOUR_UNITS_PER_MKM);
    r.left = ClampToInt(int64_t{r.left} - runUp);
    r.right = ClampToInt(int64_t{r.right} + runUp);
  }
  SnapRectToContourStep(r);
  // The first rectangle replaces the union; merging it with the empty one at zero would pull the
  // workpiece origin into the contour.
  if (layers.Taken.empty())
    layers.Union = r;
  else
    layers.Union = {std::min(layers.Union.left, r.left), std::min(layers.Union.top, r.top),
                    std::max(layers.Union.right, r.right), std::max(layers.Union.bottom, r.bottom)};
  layers.Taken.push_back({slot, {r.left, r.top}});
  return true;
}
