/*
 * Connects the mouse in the milling pane with the loaded toolpath. The read-out gathers the
 * extent, the unit and, while the scan is shown, a height lookup, and leaves the text to
 * MillCursorText. A click goes from pane point to command to source line.
 */
#include "views/toolpath_3d/mill_scene_pointer.h"

#include <cmath>

#include "common/options/options_record.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"
#include "toolpath/services/cur_mill_line.h"
#include "views/toolpath_3d/mill_pointer.h"
#include "views/toolpath_3d/mill_scene_state.h"
#include "views/toolpath_3d/path_source.h"

namespace {

class TMillScenePointer final : public IScenePointer {
 public:
  std::string CursorText(const TViewCamera& cam, double x, double y) override {
    TMillExtent e;
    for (size_t i = 0; i < 3; ++i) {
      e.Min[i] = gToolpath.Min[i];
      e.Max[i] = gToolpath.Max[i];
    }
    const bool scanShown = IsMillScanShown();
    // Replaces the Z bounds copied above, which hold only while the scanned surface is shown.
    MillZBounds(scanShown, e.Min[2], e.Max[2]);
    TSurfaceZAt surfaceZ;
    // Left empty otherwise, which keeps the Z part out of the read-out.
    if (scanShown)
      surfaceZ = [](double xMm, double yMm) -> std::optional<double> {
        // The grid is asked in whole micrometres, rounded: 12.3456 mm becomes 12346.
        const int32_t z = gScanGrid.GetZ(-1, static_cast<int32_t>(std::lround(xMm * 1000)),
                                         static_cast<int32_t>(std::lround(yMm * 1000)),
                                         gScanGrid.IsEngrave ? SGZ_VEC_ORIGIN : 0);
        if (z == SG_NO_Z) return std::nullopt;
        return z / 1000.0;
      };
    return MillCursorText(cam, x, y, e, XOptions.IsInches != 0, surfaceZ);
  }
  void ShiftRightClick(const TViewCamera& cam, double x, double y) override {
    IPathSource& src = ToolpathPathSource();
    const int cmd = PickMillCmd(cam, x, y, src);
    // A click that picks no move leaves the current line as it is.
    if (const TVecCmd* c = cmd >= 0 ? src.Cmd(cmd) : nullptr) SetCurMillLine(c->LineIndex());
  }
};

}  // namespace

IScenePointer& MillScenePointer() {
  static TMillScenePointer pointer;
  return pointer;
}
