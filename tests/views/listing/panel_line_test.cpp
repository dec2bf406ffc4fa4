#include "views/listing/panel_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/seams/null/core/null_toolpath_services.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"

namespace {

// Three commands: a pen-up move on line 4 (its top bit set), cuts on lines 5 and 9.
class TPanelLineToolpath final : public TNullToolpathServices {
 public:
  bool GetToolpathCmd(int index, TToolpathCmd& cmd) override {
    if (index < 0 || index >= static_cast<int>(Lines.size())) return false;
    cmd = TToolpathCmd{};
    cmd.PenUp = Lines[static_cast<size_t>(index)];
    return true;
  }
  // The first value is negative as an int32_t, yet the reported line must be 4, without the top
  // bit.
  std::vector<int32_t> Lines{static_cast<int32_t>(0x80000004u), 5, 9};
  TInstalledSeam<IToolpathServices> Installed{gToolpathServices, this};
};

}  // namespace

TEST(PanelFrameLine, TheVectorTracesFrameGivesItsSourceLine) {
  TOptionsGuard options;
  TPanelLineToolpath path;
  // Asked before the panel is constructed, since its construction is what gives PanelFrameLine a
  // panel to read.
  EXPECT_EQ(PanelFrameLine(), -1) << "no panel";
  TFramePanel panel;
  panel.State.TraceKind = TR_VEC;
  const struct {
    int Frame;
    int Want;
  } cases[] = {{0, 4}, {1, 5}, {2, 9}, {3, -1}, {-1, -1}};
  for (const auto& c : cases) {
    panel.State.CurFrame = c.Frame;
    EXPECT_EQ(PanelFrameLine(), c.Want) << c.Frame;
  }
  panel.State.CurFrame = 1;
  panel.State.TraceKind = TR_CONT;
  EXPECT_EQ(PanelFrameLine(), -1) << "another trace";
}
