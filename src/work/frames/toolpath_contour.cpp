#include "work/frames/toolpath_contour.h"

#include "toolpath/model/toolpath.h"
#include "trace/raster/bmp_trace.h"
#include "work/frames/map_contour_frames.h"

int MakeToolpathContour(bool cornerMode) {
  TBmpTrace map("imgc.kwv");
  map.Init(CONTOUR_TOOLPATH_MAP_MODE, false, nullptr, nullptr, 0);
  if (!map.DrawToolpath(0, true, false)) return 0;
  map.BridgeGaps(CONTOUR_BRIDGE_ALL_MM, CONTOUR_BRIDGE_ALL_MM, false);
  map.GrowRight();
  // The map starts at the toolpath's smallest X and Y: its origin lies at (-min x, -min y).
  return MapContourToFrames(map, cornerMode, -gToolpath.Min[0], -gToolpath.Min[1]);
}
