/*
 * Ends a tool-height measure in one of two ways, chosen by MillSwToolType. Either the zero point
 * is read back from the machine into the frame, or the measured Z is compared with the reference
 * in gWorkExec and the operator's answer decides what changes. Results of the work thread are
 * copied under WorkLock before use. A result of 0 means that a step failed or a value was refused.
 */
#include "work/finish/sw_tool_finish.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "link/wire/mx_codes.h"
#include "link/modal/coord_info.h"
#include "link/modal/modal_mcmd.h"
#include "link/ports/mx_port_check.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/finish/next_step.h"
#include "work/frame/work_frame.h"
#include "work/moves/move_flags.h"

namespace {

constexpr int kMsgWrongToolZ = 1017;
constexpr int kMsgZeroAboveOrigin = 1134;
// Must equal kNewTool in sw_tool_adj.cpp: it is stored here and compared there. If the two
// differed, the dialog would offer an adjustment for a tool that has not milled yet.
constexpr int32_t kFinishNewTool = 1000000;

// The machine keeps the workpiece zero point itself: read it and take it.
int TakeMachineZero() {
  IWorkFrame& frame = WorkFrame();
  if (frame.IsRemotePanelOpen()) frame.CloseRemotePanel();
  if (!CheckMxPort(false)) return 0;
  if (!DoMCoordInfo(MINF_RDWPZPOS, MODAL_SHOW_ERROR, -1, -1)) return 0;
  TWpz zero;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    const TMCoordInfo& c = gWorkThread.CoordInfo;
    zero = {c.xyz_wpz[0], c.xyz_wpz[1], c.xyz_wpz[2]};
  }
  frame.SetWPZ(zero);
  return 1;
}

// "Adjust tool": the workpiece zero point's Z moves by the tool's difference, written to the
// machine with the move that reports it; a zero point above the machine's Z origin is refused.
int AdjustZero(int32_t measured, int32_t dz) {
  IWorkFrame& frame = WorkFrame();
  const TWpz zero = frame.GetWZero();
  // Rounds to a multiple of 4 towards zero: -1003 becomes -1000. A sum of -3 to -1 becomes 0 and
  // is therefore refused below as well.
  const int32_t newZ = (zero.Z + dz) / 4 * 4;
  if (newZ >= 0) {
    ErrorWinStr(FormatF(LoadStr(kMsgZeroAboveOrigin).c_str(), StepsToMm(newZ, 2)),
                STR_CAPTION_ERROR);
    return 0;
  }
  // The reference changes only after the check, so a refused adjustment leaves the old reference
  // for the next measure.
  gWorkExec.ZToolPosRef = measured;
  frame.SetWPZ({zero.X, zero.Y, newZ});
  return RunNextStep(StepMove(0, 0, 0, POS | OUTZSW, NEXTACTION_SWTOOLCORR, MINF_WRWPZ));
}

int MeasuredTool() {
  int32_t measured = 0;
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    measured = gWorkThread.Results.MCmdEndCoords.State.W4;
  }
  TWorkExec& e = gWorkExec;
  // Positive when the new tool measures higher than the reference: -5000 against -5200 gives 200,
  // which moves a zero point Z of -3000 to -2800.
  const int32_t dz = measured - e.ZToolPosRef;
  e.ToolDz = dz;
  const double dzMm = StepsToMm(dz, 2);
  const int32_t zeroZ = WorkFrame().GetWZero().Z;
  FinishLogF("ZToolPosRef=%d steps (%.4lf mm), ZToolPosCur=%d steps (%.4lf mm), "
             "dz_tool_mm=%.4lf mm\nZToolPosWZeroZ=%d steps (%.4lf mm), "
             "WZero.xyz[Z_CH]=%d steps (%.4lf mm)\n",
             e.ZToolPosRef, StepsToMm(e.ZToolPosRef, 2), measured, StepsToMm(measured, 2), dzMm,
             e.ZToolPosWZeroZ, StepsToMm(e.ZToolPosWZeroZ, 2), zeroZ, StepsToMm(zeroZ, 2));
  // The option is in micrometres and becomes a negative bound in steps: 50000 stands for -50 mm. A
  // valid measure lies from this bound up to, but not including, 0.
  const int32_t lowest = -MmToSteps(2, XOptions.ZToolMeasRangeMkm / 1000.0);
  if (measured >= 0 || measured < lowest) {
    ErrorWinStr(FormatF(LoadStr(kMsgWrongToolZ).c_str(), StepsToMm(measured, 2)), STR_CAPTION_ERROR);
    return 0;
  }
  // Cancel, like any other answer, keeps the reference and the zero point and still returns 1;
  // only ToolDz has been updated by then.
  switch (WorkFrame().RunSwToolAdjDlg(measured, dzMm)) {
    case 6:
      // The dialog's "First tool": this tool is the new reference and has not milled yet.
      e.ZToolPosWZeroZ = kFinishNewTool;
      e.ZToolPosRef = measured;
      WorkFrame().SaveConfig();
      return 1;
    case 7: return AdjustZero(measured, dz);
    default: return 1;
  }
}

}  // namespace

int FinishSwTool() {
  switch (XOptions.MillSwToolType) {
    case 2: return TakeMachineZero();
    case 1: return MeasuredTool();
    default: return 1;
  }
}
