#include "views/toolpath_3d/mill_scene_pointer.h"

#include "common/options/options_record.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/model/vec_cmd.h"
#include "toolpath/services/cur_mill_line.h"
#include "views/toolpath_3d/mill_pointer.h"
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
    return MillCursorText(cam, x, y, e, XOptions.IsInches != 0);
  }
  void ShiftRightClick(const TViewCamera& cam, double x, double y) override {
    IPathSource& src = ToolpathPathSource();
    const int cmd = PickMillCmd(cam, x, y, src);
    if (const TVecCmd* c = cmd >= 0 ? src.Cmd(cmd) : nullptr) SetCurMillLine(c->LineIndex());
  }
};

}  // namespace

IScenePointer& MillScenePointer() {
  static TMillScenePointer pointer;
  return pointer;
}
