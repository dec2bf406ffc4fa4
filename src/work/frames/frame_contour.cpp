#include "work/frames/frame_contour.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int IDS_CONT_NO_LAYERS = 1232;
constexpr double CONT_FINE_PER_MM = 16000.0;

int FineToSteps(int axis, int64_t fine) { return MmToSteps(axis, fine / CONT_FINE_PER_MM); }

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
  const int l = FineToSteps(0, box.left), r = FineToSteps(0, box.right);
  const int t = FineToSteps(1, box.top), b = FineToSteps(1, box.bottom);
  return {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
}

// The workpiece contour in steps: its built outline, else its rectangle.
std::vector<Txy> WorkpiecePath() {
  if (!gDoc) return {};
  std::vector<Txy> path;
  if (gDoc->StoneContour.size() >= 3) {
    for (const Txy& p : gDoc->StoneContour)
      path.push_back({MkmToSteps(0, p.x), MkmToSteps(1, p.y)});
    return path;
  }
  const int w = FineToSteps(0, gDoc->Stone.Width), h = FineToSteps(1, gDoc->Stone.Height);
  return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

}  // namespace

int ContourToTracePath(const std::vector<Txy>& points, double vMmPerSec) {
  std::lock_guard lock(gFrameSet.Lock);
  TFrameList& list = gFrameSet.Lists[TR_CONT];
  list.Clear();
  gFrameSet.ContLenMm = 0;
  gFrameSet.ContTimeMs = 0;
  if (points.size() < 2) return 0;
  list.kind = TR_CONT;
  list.InitArray();
  TFrame f{};
  f.kind = FRM_START;
  f.x = points[0].x;
  f.y = points[0].y;
  list.SetFrame(0, f);
  double lengthMm = 0;
  int n = 1;
  for (size_t i = 1; i < points.size(); ++i) {
    TFrame m{};
    m.kind = FRM_MOVE;
    m.x = points[i].x;
    m.y = points[i].y;
    m.dx = points[i].x - points[i - 1].x;
    m.dy = points[i].y - points[i - 1].y;
    if (m.dx == 0 && m.dy == 0) continue;
    lengthMm += std::hypot(StepsToMm(m.dx, 0), StepsToMm(m.dy, 1));
    list.SetFrame(n++, m);
  }
  TFrame end{};
  end.kind = FRM_END;
  end.x = points.back().x;
  end.y = points.back().y;
  list.SetFrame(n, end);
  gFrameSet.ContLenMm = lengthMm;
  gFrameSet.ContTimeMs =
      vMmPerSec > 0 ? static_cast<int32_t>(std::lround(lengthMm / vMmPerSec * 1000)) : 0;
  return 1;
}

int BuildContourTrace(bool wpContour, bool* noLayers) {
  if (noLayers) *noLayers = false;
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Lists[TR_CONT].Clear();
  }
  // The milling toolpath's contour is not calculated yet.
  if (IsMillMode()) return 0;
  const double v = XOptions.VContour / 60.0;
  if (wpContour) return ContourToTracePath(WorkpiecePath(), v);
  const std::vector<Txy> path = LayersBoundingPath(XOptions.ContLyrs);
  if (path.empty()) {
    ErrorWinId(IDS_CONT_NO_LAYERS, 0);
    if (noLayers) *noLayers = true;
    return 0;
  }
  return ContourToTracePath(path, v);
}
