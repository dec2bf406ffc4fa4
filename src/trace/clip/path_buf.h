#pragma once
// The outline buffer: a closed polygon (micrometres) that vector paths are cut to, with its
// bounds, one box per edge, an index of the edges by bands of rows, and a coarse 1-bit mask
// (one pixel per 100 micrometres) that answers whether a point lies inside.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"
#include "document/vectors/vector_path.h"
#include "trace/clip/outline_mask.h"

// Flags of an outline buffer.
constexpr int PATH_BUF_TEST_ONLY = 1;  // a layer's clipping only classifies, building no path
constexpr int PATH_BUF_INVERTED = 2;   // the outline marks the outside
constexpr int PATH_BUF_ORDER = 4;      // the figures of a clipped path are ordered
constexpr int PATH_BUF_WORKPIECE = 8;  // the outline is the workpiece contour

// The mask's pixel, in micrometres.
constexpr int PATH_BUF_MASK_STEP = 100;

class TPathBuf {
 public:
  TPathBuf() = default;
  // The outline of a rectangle (1/16000 mm), as SetRect.
  TPathBuf(const TRect& rect, int flags);

  // Everything emptied; the figures are ordered.
  void Init();
  void Free() { Init(); }
  // The closed rectangle (0, 0) .. (w, h), w and h the rectangle's sizes in whole micrometres;
  // the figures of a clipped path are always ordered.
  void SetRect(const TRect& rect, int flags);
  // The workpiece contour (micrometres) on a workpiece of that size (1/16000 mm), which gives
  // the bounds.
  void SetPoints(const std::vector<Txy>& contour, int64_t workpieceWidth, int64_t workpieceHeight);
  // Bounds, edge boxes, the edge index and the mask anew from the points.
  void Update();
  // Whether a point in the coordinates of the path being cut lies inside (with the inverted
  // flag: outside) the outline, as the mask tells.
  bool IsInside(const TPointF& p) const;
  // The edges (index i: point i to point i + 1) whose boxes, moved by the offset, overlap box
  // strictly on both axes, in index order, into edges (emptied first).
  void FindEdges(const TRectF& box, std::vector<int>& edges) const;
  // The end of an edge moved by the offset: into the coordinates of the path being cut.
  TPointF EdgePoint(size_t i) const { return {Points[i].x + Offset.x, Points[i].y + Offset.y}; }

  int Flags = PATH_BUF_ORDER;
  std::vector<TPointF> Points;  // closed: the last point repeats the first
  TRectF Bounds;
  std::vector<TRectF> EdgeBoxes;
  TOutlineMask Mask;
  // Where the outline's origin lies in the coordinates of the path being cut.
  TPointF Offset;

 private:
  int64_t WorkpieceWidth = 0, WorkpieceHeight = 0;
  // The edges by bands of equal height over the edges' rows: BandStart[b] .. BandStart[b + 1]
  // index BandEdges.
  float BandTop = 0, BandHeight = 1;
  std::vector<int32_t> BandStart, BandEdges;
  void IndexEdges();
};
