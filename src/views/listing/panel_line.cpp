#include "views/listing/panel_line.h"

#include <cstdint>

#include "document/seams/toolpath_services.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_panel_state.h"

namespace {

// The command's line keeps its pen-up mark in the top bit.
constexpr uint32_t kPanelSourceLineMask = 0x7fffffffu;

}  // namespace

int PanelFrameLine() {
  const TFramePanelState* s = OpenFramePanel();
  if (!s || s->TraceKind != TR_VEC) return -1;
  // The vector trace's frames are the toolpath's commands, one each.
  TToolpathCmd cmd;
  if (!ToolpathServices().GetToolpathCmd(s->CurFrame, cmd)) return -1;
  return static_cast<int>(static_cast<uint32_t>(cmd.PenUp) & kPanelSourceLineMask);
}
