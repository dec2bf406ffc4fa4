/*
 * Starts milling of the selected toolpath commands after two checks: the operator's answer about
 * level control on a vector layer, then a search of the selection for a command that moves. Either
 * can end the call before the current line is set or work begins.
 */
#include "shell/mill_selection_command.h"

#include <cstdint>

#include "common/frame/message_boxes.h"
#include "document/layers/layer_queries.h"
#include "document/seams/toolpath_services.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "work/start/prestart_questions.h"
#include "work/start/work_start.h"

namespace {

enum : int { MSG_NO_MOVES_IN_SELECTION = 550 };
constexpr uint32_t SOURCE_LINE_MASK = 0x7fffffffu;

// Comment lines and lines of settings only (feed, spindle) carry commands that move nothing.
bool SelectionHasMove(int first, int last) {
  // Both ends are included, so first equal to last is a selection of one command.
  if (first < 0 || first > last) return false;
  for (int i = first; i <= last; ++i) {
    const TVecCmd* c = gToolpath.GetCmd(i);
    if (!c) return false;
    if (!c->IsSpecial()) return true;
  }
  return false;
}

}  // namespace

void StartMillingSelection() {
  if (IsCurLayerVector() && !AskNoLevelControl()) return;
  const int first = gToolpath.SelFirstCmd;
  if (!SelectionHasMove(first, gToolpath.SelLastCmd)) {
    ErrorWinId(MSG_NO_MOVES_IN_SELECTION, 0);
    return;
  }
  TToolpathCmd cmd;
  // The mask drops the top bit of PenUp and keeps the line number: 0x80000005 gives 5. If the
  // lookup fails the current line stays and work still starts.
  if (ToolpathServices().GetToolpathCmd(first, cmd))
    SetCurMillLine(static_cast<int>(static_cast<uint32_t>(cmd.PenUp) & SOURCE_LINE_MASK));
  StartMillWork();
}
