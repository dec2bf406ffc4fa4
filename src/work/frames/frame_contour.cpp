/*
 * Chooses which contour goes into the TR_CONT list and starts its build. Milling takes the
 * toolpath's outline and engraving either the workpiece's or the layers' one. Only the workpiece's
 * points are turned into frames from here, through ContourPathToList; the other two are left to
 * their own builders.
 */
#include "work/frames/frame_contour.h"

#include <mutex>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/toolpath_services.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/frames/contour_trace_path.h"
#include "work/frames/layers_contour.h"
#include "work/frames/toolpath_contour.h"

namespace {

// 1/16000 mm to micrometres, half away from zero.
int FineToMkm(int64_t fine) { return RoundToInt(fine / 16.0); }

// The workpiece contour in micrometres: its built outline, else its rectangle.
std::vector<Txy> WorkpiecePath() {
  if (!gDoc) return {};
  if (gDoc->StoneContour.size() >= 3) return gDoc->StoneContour;
  const int w = FineToMkm(gDoc->Stone.Width), h = FineToMkm(gDoc->Stone.Height);
  // The first corner is repeated at the end to close the path.
  return {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
}

// The TR_CONT list becomes the moves along the points (micrometres), with its length and time.
int ContourPathToList(const std::vector<Txy>& points) {
  TFrameList& list = gFrameSet.Lists[TR_CONT];
  {
    std::lock_guard lock(gFrameSet.Lock);
    list.kind = TR_CONT;
    // ContourToTracePath refuses a list without an array of its own, so this has to come first.
    list.InitArray();
  }
  double lenMm = 0;
  int32_t timeMs = 0;
  // VContour is per minute and the frames want mm per second: 1200 becomes 20.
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
    // Emptied before anything can fail, so no earlier contour passes for the new one.
    gFrameSet.Lists[TR_CONT].Clear();
  }
  const TOptions& o = XOptions;
  // In milling wpContour is not looked at.
  if (IsMillMode())
    return ToolpathServices().GetToolpathCmdCount() > 0 ? MakeToolpathContour(o.ContType == 1) : 0;
  if (wpContour) return ContourPathToList(WorkpiecePath());
  bool none = false;
  const int result = MakeLayersContour(false, o.ContLyrs, o.IsContNoAccel == 0, none, o.ContType == 1);
  if (noLayers) *noLayers = none;
  return result;
}
