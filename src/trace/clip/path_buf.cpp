/*
 * Holds a closed outline with the lookups derived from it, and answers point and box queries.
 * SetRect and SetPoints first empty the object through Init, which also resets Offset, so Offset
 * must be set after them. Both end in Update, which derives the bounds, edge boxes, mask and band
 * index from Points; after a direct change of Points, Update must run again or the queries answer
 * for the old shape. The queries subtract Offset, as the stored data stays in the outline's own
 * coordinates.
 */
#include "trace/clip/path_buf.h"

#include <algorithm>
#include <cmath>

namespace {

// Up to this many bands of the edge index.
constexpr size_t kMaxBands = 8192;

TRectF BoxOf(const TPointF& a, const TPointF& b) {
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x, b.x) - x, std::max(a.y, b.y) - y};
}

// Strict overlap on both axes.
bool Overlaps(const TRectF& a, const TRectF& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
         b.y < a.y + a.height;
}

}  // namespace

TPathBuf::TPathBuf(const TRect& rect, int flags) { SetRect(rect, flags); }

void TPathBuf::Init() { *this = TPathBuf(); }

void TPathBuf::SetRect(const TRect& rect, int flags) {
  Init();
  Flags = flags | PATH_BUF_ORDER;
  // Only the size of the rectangle is kept, not its position. The subtraction is done in 64 bits
  // so that far apart sides cannot overflow, and the division drops the part of a micrometre.
  const auto w = static_cast<float>((int64_t{rect.right} - rect.left) / 16);
  const auto h = static_cast<float>((int64_t{rect.bottom} - rect.top) / 16);
  Points = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
  Update();
}

void TPathBuf::SetPoints(const std::vector<Txy>& contour, int64_t workpieceWidth,
                         int64_t workpieceHeight) {
  Init();
  Flags = PATH_BUF_WORKPIECE;
  WorkpieceWidth = workpieceWidth;
  WorkpieceHeight = workpieceHeight;
  Points.reserve(contour.size() + 1);
  for (const Txy& p : contour) Points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
  // Edges are read as pairs of neighbouring points, so without the repeated first point the
  // closing side would have no box and would be missing from FindEdges.
  if (!Points.empty() && !(Points.front() == Points.back())) Points.push_back(Points.front());
  Update();
}

void TPathBuf::Update() {
  Bounds = {};
  EdgeBoxes.clear();
  if (Flags & PATH_BUF_WORKPIECE) {
    Bounds = {0, 0, static_cast<float>(WorkpieceWidth / 16), static_cast<float>(WorkpieceHeight / 16)};
  } else if (Points.size() >= 2) {
    float x0 = Points[0].x, x1 = x0, y0 = Points[0].y, y1 = y0;
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
      x0 = std::min(x0, Points[i].x);
      x1 = std::max(x1, Points[i].x);
      y0 = std::min(y0, Points[i].y);
      y1 = std::max(y1, Points[i].y);
    }
    Bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  for (size_t i = 0; i + 1 < Points.size(); ++i) EdgeBoxes.push_back(BoxOf(Points[i], Points[i + 1]));
  // The division rounds down and one pixel is added, so a width of 250 gives 251 / 100 + 1 = 3
  // pixels. Pixels count from the outline's origin, not from Bounds.x.
  Mask.Reset(static_cast<int32_t>((static_cast<int64_t>(Bounds.width) + 1) / PATH_BUF_MASK_STEP + 1),
             static_cast<int32_t>((static_cast<int64_t>(Bounds.height) + 1) / PATH_BUF_MASK_STEP + 1));
  Mask.Fill(Points, PATH_BUF_MASK_STEP);
  IndexEdges();
}

void TPathBuf::IndexEdges() {
  BandStart.clear();
  BandEdges.clear();
  if (EdgeBoxes.empty()) return;
  float top = EdgeBoxes[0].y, bottom = top;
  for (const TRectF& b : EdgeBoxes) {
    top = std::min(top, b.y);
    bottom = std::max(bottom, b.y + b.height);
  }
  const size_t bands = std::clamp<size_t>(EdgeBoxes.size(), 1, kMaxBands);
  BandTop = top;
  // The minimum of 1 keeps the division in bandOf from dividing by zero when all edges lie on one
  // level.
  BandHeight = std::max((bottom - top) / static_cast<float>(bands), 1.0f);
  const auto bandOf = [&](float y) {
    return static_cast<size_t>(std::clamp(std::floor((y - BandTop) / BandHeight), 0.0f,
                                          static_cast<float>(bands - 1)));
  };
  // Counts are kept one place up, so that the running sum turns them into starts: bands with 2, 0
  // and 3 edges give 0, 2, 2, 5.
  std::vector<int32_t> counts(bands + 1, 0);
  for (const TRectF& b : EdgeBoxes)
    for (size_t k = bandOf(b.y); k <= bandOf(b.y + b.height); ++k) ++counts[k + 1];
  for (size_t k = 0; k < bands; ++k) counts[k + 1] += counts[k];
  // Copied before the filling loop below, which moves each entry of counts on as its write
  // position.
  BandStart = counts;
  BandEdges.resize(static_cast<size_t>(counts[bands]));
  for (size_t i = 0; i < EdgeBoxes.size(); ++i)
    for (size_t k = bandOf(EdgeBoxes[i].y); k <= bandOf(EdgeBoxes[i].y + EdgeBoxes[i].height); ++k)
      BandEdges[static_cast<size_t>(counts[k]++)] = static_cast<int32_t>(i);
}

void TPathBuf::FindEdges(const TRectF& box, std::vector<int>& edges) const {
  edges.clear();
  if (BandStart.size() < 2) return;
  // The box in the outline's own coordinates.
  const TRectF own{box.x - Offset.x, box.y - Offset.y, box.width, box.height};
  const auto bands = static_cast<float>(BandStart.size() - 1);
  const float first = std::floor((own.y - BandTop) / BandHeight);
  const float last = std::floor((own.y + own.height - BandTop) / BandHeight);
  // This test comes before the casts, since a negative float has no valid size_t value.
  if (last < 0 || first >= bands) return;
  const auto b0 = static_cast<size_t>(std::max(first, 0.0f));
  const auto b1 = static_cast<size_t>(std::min(last, bands - 1));
  for (size_t k = b0; k <= b1; ++k)
    for (int32_t j = BandStart[k]; j < BandStart[k + 1]; ++j)
      if (Overlaps(EdgeBoxes[static_cast<size_t>(BandEdges[static_cast<size_t>(j)])], own))
        edges.push_back(BandEdges[static_cast<size_t>(j)]);
  // An edge is listed in each band it touches, so several bands can yield it twice and out of
  // order. One band alone is already in index order, as IndexEdges fills it by rising i.
  if (b1 > b0) {
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  }
}

bool TPathBuf::IsInside(const TPointF& p) const {
  // Rounded down, not cut towards zero: 50 micrometres left of the origin gives pixel -1, which is
  // outside, where a plain cast would give pixel 0.
  const double px = std::floor((static_cast<double>(p.x) - Offset.x) / PATH_BUF_MASK_STEP);
  const double py = std::floor((static_cast<double>(p.y) - Offset.y) / PATH_BUF_MASK_STEP);
  const bool inside = px >= 0 && py >= 0 && px < Mask.Width && py < Mask.Height &&
                      Mask.At(static_cast<int64_t>(px), static_cast<int64_t>(py));
  return (Flags & PATH_BUF_INVERTED) ? !inside : inside;
}
