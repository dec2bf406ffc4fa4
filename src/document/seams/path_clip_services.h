#pragma once
// What the document asks of the clipping of vector paths (trace/clip/): a layer's path cut to
// the selection rectangle (writing its G-code, copying, cropping), to the outside of the
// selection (clearing it) and to the workpiece contour (cropping to the workpiece). The core's
// clipping answers (installed by InstallCoreServices); without it the do-nothing version
// (null/core/null_path_clip_services.h) finds every path whole where it is.

#include <cstdint>
#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"
#include "document/vectors/vector_path.h"

class TLayer;

// The answers of the clipping.
constexpr int PATH_CLIP_NO_PATH = 0;  // no used vector layer with a path (or under 2 points)
constexpr int PATH_CLIP_CUT = 1;      // the path was cut: the clipped path holds what is kept
constexpr int PATH_CLIP_NOTHING = 2;  // nothing is kept (or too little overlaps)
constexpr int PATH_CLIP_WHOLE = 3;    // the whole path is kept

class IPathClipServices {
 public:
  virtual ~IPathClipServices() = default;
  // The layer's path against the selection rectangle (1/16000 mm): PATH_CLIP_*; a path
  // overlapping it by less than 1000 micrometres both ways counts as outside. With clipped given
  // and the path cut, the part inside (in the layer's path coordinates, its figures ordered
  // along a short travel) is stored there; without it the call only tests.
  virtual int ClipVecPathSel(const TLayer& layer, const TRect& selRect, TVecPath* clipped) = 0;
  // The same against the outside of the selection: what a Clear keeps. WHOLE when the path
  // lies outside the selection (or overlaps it too little), NOTHING when it lies within.
  virtual int ClipVecPathOutsideSel(const TLayer& layer, const TRect& selRect,
                                    TVecPath& clipped) = 0;
  // The layer's path against the workpiece contour (micrometres; a workpiece of width x height,
  // 1/16000 mm, gives the bounds): NO_PATH, CUT, NOTHING, or WHOLE when the contour cut nothing.
  virtual int ClipVecPathToContour(const TLayer& layer, const std::vector<Txy>& contour,
                                   int64_t width, int64_t height, TVecPath& clipped) = 0;
};

extern IPathClipServices* gPathClipServices;

// The installed services, or the do-nothing ones.
IPathClipServices& PathClipServices();
