#include "work/frames/frame_contour.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/contour_trace_path.h"

namespace {

constexpr int IDS_CONT_NO_LAYERS = 1232;

// 1/16000 mm to micrometres, half away from zero.
int FineToMkm(int64_t fine) { return RoundToInt(fine / 16.0); }

bool ContLayerQualifies(const TLayers& layers, const TLayer& layer, int pos, int choice) {
  switch (choice) {
    case CONT_LYRS_VISIBLE:
      return layer.IsVisible();
    case CONT_LYRS_CURRENT:
      return pos == layers.CurPos;
    case CONT_LYRS_ALL:
      return true;
    case CONT_LYRS_SELECTED:
      return layers.IsLyrSelected(pos) || pos == layers.CurPos;
    default:
      return false;
  }
}

// The rectangle around the qualifying layers, as five points in steps; empty when none.
std::vector<Txy> LayersBoundingPath(int choice) {
  if (!gLayers) return {};
  bool any = false;
  TRect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int pos = 0; pos < gLayers->Count; ++pos) {
    TLayer* layer = gLayers->GetLyrAt(pos);
    if (!layer || !ContLayerQualifies(*gLayers, *layer, pos, choice)) continue;
    const TRect r = GetLyrRect(*layer);
    if (r.right <= r.left || r.bottom <= r.top) continue;
    any = true;
    box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
           std::max(box.bottom, r.bottom)};
  }
  if (!any) return {};
  const int l = FineToMkm(box.left), r = FineToMkm(box.right);
  const int t = FineToMkm(box.top), b = FineToMkm(box.bottom);
  return {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
}

// The workpiece contour in micrometres: its built outline, else its rectangle.
std::vector<Txy> WorkpiecePath() {
  if (!gDoc) return {};
  if (gDoc->StoneContour.size() >= 3) return gDoc->StoneContour;
  const int w = FineToMkm(gDoc->Stone.Width), h = FineToMkm(gDoc->Stone.Height);
  return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

// The TR_CONT list becomes the moves along the points (micrometres), with its length and time.
int ContourPathToList(const std::vector<Txy>& points) {
  TFrameList& list = gFrameSet.Lists[TR_CONT];
  {
    std::lock_guard lock(gFrameSet.Lock);
    list.kind = TR_CONT;
    list.InitArray();
  }
  double lenMm = 0;
  int32_t timeMs = 0;
  const int result =
      ContourToTracePath(list, nullptr, points, lenMm, timeMs, XOptions.VContour / 60.0);
  std::lock_guard lock(gFrameSet.Lock);
  gFrameSet.ContLenMm = lenMm;
  gFrameSet.ContTimeMs = timeMs;
  return result;
}

}  // namespace

int BuildContourTrace(bool wpContour, bool* noLayers) {
  if (noLayers) *noLayers = false;
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_CONT].Clear();
  }
  // The milling toolpath's contour is not calculated yet.
  if (IsMillMode()) return 0;
  if (wpContour) return ContourPathToList(WorkpiecePath());
  const std::vector<Txy> path = LayersBoundingPath(XOptions.ContLyrs);
  if (path.empty()) {
    ErrorWinId(IDS_CONT_NO_LAYERS, 0);
    if (noLayers) *noLayers = true;
    return 0;
  }
  return ContourPathToList(path);
}
