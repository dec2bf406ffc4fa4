/*
 * Works in two stages. MakePictContour loads the layer into a cell map, joins its parts, walks
 * round the result and keeps the contour with its sides, margins and cell size. BuildPictOutline
 * needs only that record, so the outline can be rebuilt at another scale without walking the
 * picture again.
 */
#include "trace/workpiece/pict_contour.h"

#include <algorithm>
#include <utility>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/vectors/vector_path.h"
#include "trace/raster/bmp_trace.h"

namespace {

// The whole row counts as one span, however far apart its cells lie.
constexpr double kPictRowGapMm = 1000000.0;
constexpr double kLaserColumnGapMm = 4.0;
constexpr double kImpactColumnGapMm = 12.0;
constexpr int kPictWalkLimit = 4000000;
// Fine units (1/16000 mm) per millimetre and per micrometre.
constexpr double kPictFinePerMm = 16000.0;
constexpr int32_t kPictFinePerMkm = 16;

// A negative slot means the current one, which may itself be negative, hence the second range
// check.
TLayer* LayerOf(int slot) {
  if (!gLayers) return nullptr;
  if (slot < 0) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  TLayer& layer = gLayers->GetLyr(slot);
  if (!layer.IsUsed() || (layer.Flags & LF_PLACEHOLDER)) return nullptr;
  return &layer;
}

bool LoadPictMap(TBmpTrace& trace, TLayer& layer) {
  if (layer.IsVector()) {
    if (!layer.VecPath || layer.VecPath->points.size() < 2) return false;
    return trace.LoadVecLayerPreview(layer) != 0;
  }
  TImgBuf* picture = GetLyrImgBuf(layer.Slot);
  if (!picture) return false;
  trace.InitFromImage(false, picture, &layer);
  return trace.LoadLayerImage(0, 0, 0, 0, false, false, 0) != 0;
}

// The margins are summed as doubles in fine units and turned into millimetres: 160000 and 128000
// make 18 mm, which replaces the 12 mm minimum.
double ColumnGapMm() {
  if (IsLaserEngrave()) return kLaserColumnGapMm;
  const double margins =
      (static_cast<double>(XOptions.StoneSafeTop) + XOptions.StoneSafeBottom) / kPictFinePerMm;
  return std::max(kImpactColumnGapMm, margins);
}

// A side code tells where the picture lies, not where the segment runs: with the picture below or
// above, the margin moves the point in y.
bool IsAlongY(int32_t code) { return code == SIDE_DOWN || code == SIDE_UP; }

}  // namespace

bool MakePictContour(int slot, TPictContour& out) {
  out = {};
  TLayer* layer = LayerOf(slot);
  if (!layer) return false;
  TBmpTrace trace("imgcs.kwv");
  trace.MapInMemory = true;
  if (!LoadPictMap(trace, *layer)) return false;
  // Row spans are filled before the columns are bridged, and both come before the walk, which
  // would otherwise follow the picture's separate parts.
  trace.BridgeRowGaps(1);  // every nonzero cell counts
  trace.FillRowSpans();
  trace.BridgeGaps(kPictRowGapMm, ColumnGapMm(), true);
  Txy start;
  if (!trace.FindStartPixel(start) || !trace.MakeContour(start, nullptr, kPictWalkLimit))
    return false;
  trace.RemoveStraightRuns();
  if (!(trace.Contour.back() == trace.Contour.front())) trace.Contour.push_back(trace.Contour.front());
  trace.GetMarginRect(out.Margin);
  // A raster step is divided as an integer, so 1000 fine units give 62 micrometres, while a vector
  // layer's cell keeps its fraction.
  out.CellMkm = layer->IsVector() ? trace.CellSize / static_cast<double>(kPictFinePerMkm)
                                  : static_cast<double>(layer->Material.CpStep / kPictFinePerMkm);
  // Taken once the contour is simplified and closed, because BuildPictOutline pairs Sides[i] with
  // Contour[i] and rejects a shorter list.
  out.Sides = trace.GetSideCodes();
  out.Contour = std::move(trace.Contour);
  return true;
}

std::vector<Txy> BuildPictOutline(const TPictContour& pc, double scale) {
  std::vector<Txy> outline;
  const size_t n = pc.Contour.size();
  if (n < 3 || pc.Sides.size() < n) return outline;
  const double unit = pc.CellMkm;
  const auto scaled = [scale](const Txy& p) {
    return Txy{static_cast<int32_t>(p.x * scale), static_cast<int32_t>(p.y * scale)};
  };
  const TRect& m = pc.Margin;
  // The last point repeats the first, so n - 2 is the vertex before vertex 0, and its side belongs
  // to the segment arriving there.
  Txy last = scaled(pc.Contour[n - 2]);
  int32_t d = pc.Sides[n - 2];
  outline.reserve(n);
  for (size_t i = 0; i + 1 < n; ++i) {
    const int32_t g = pc.Sides[i];
    const Txy at = scaled(pc.Contour[i]);
    // A vertex the scaling put onto the one before it adds nothing.
    if (at == last) continue;
    last = at;
    // The margins are added after scaling, so they keep their full size during a transform. With
    // the picture below the arriving segment and right of the leaving one, vertex (10, 20) and
    // margins of -60 give (-50, -40), or (-2500, -2000) micrometres at 50 a cell.
    Txy v = at;
    // Code 0 counts as the picture lying to the left.
    if (IsAlongY(d) && IsAlongY(g)) {
      v.y += g == SIDE_DOWN ? m.top : m.bottom;
    } else if (IsAlongY(d)) {
      v.x += g == SIDE_RIGHT ? m.left : m.right;
      v.y += d == SIDE_DOWN ? m.top : m.bottom;
    } else if (IsAlongY(g)) {
      v.x += d == SIDE_RIGHT ? m.left : m.right;
      v.y += g == SIDE_DOWN ? m.top : m.bottom;
    } else {
      v.x += g == SIDE_RIGHT ? m.left : m.right;
    }
    const Txy point{RoundToInt(v.x * unit), RoundToInt(v.y * unit)};
    if (outline.empty() || !(outline.back() == point)) outline.push_back(point);
    d = g;
  }
  if (!outline.empty() && !(outline.back() == outline.front())) outline.push_back(outline.front());
  return outline;
}
