/*
 * Turns the worker's running command into one command block. BuildMCmdBlock sets the flags word
 * and the divider word before it calls the fill function of the command kind, because those
 * functions read both back from the block to pick a branch or a step length. The Kind slots mean
 * something different for each command kind, so a slot can be read only together with MCmd. The
 * worker is read and not changed.
 */
#include "link/exchange/mx_cmd_block_build.h"

#include <algorithm>
#include <cstdint>

#include "common/options/options_record.h"
#include "common/math/rounding.h"
#include "trace/scan_timer_period.h"
#include "common/motion/step_dividers.h"
#include "common/motion/timer_periods.h"
#include "link/exchange/mx_protocol.h"
#include "link/worker/work_thread.h"
#include "common/motion/calc_ramp_len.h"
#include "trace/n_pre_imp.h"
#include "trace/trace_kinds.h"

namespace {

// The questions the flags and words ask of one command, answered once.
struct TCmdView {
  // References, not copies: the view must not outlive the worker, while the flags below keep the
  // values they had at construction.
  const TWorkThread& W;
  const TOptions& O;
  int MCmd;
  // Null when the command has no work layer, so it is tested before any material value is read.
  const TMaterial* Mat;
  // Engrave and Mill reflect the machine mode, not the command kind: a TOUCH in engraving mode has
  // Engrave set, while Is(MCMD_ENGRAVE) is false.
  bool Engrave, Mill, Contour, SGrid, Raster, VecLyr, Laser;

  TCmdView(const TWorkThread& w, int mcmd)
      : W(w),
        O(w.Opt),
        MCmd(mcmd),
        Mat(w.WorkLyr ? &w.WorkLyr->Material : nullptr),
        Engrave(w.Opt.Mode == MD_ENGRAVE),
        Mill(w.Opt.Mode == MD_MILL),
        Contour(w.Command.TaskTraceId == TR_CONT),
        SGrid(w.Command.TaskTraceId == TR_SGRID),
        Raster(w.Command.TaskTraceId == TR_BMP),
        VecLyr(w.Command.IsVecLyrWork),
        Laser(w.Opt.IsLaserEngrave != 0) {}

  bool Is(int kind) const { return MCmd == kind; }
  bool MoveFlag(int32_t flag) const { return (W.MoveRec.Flags & flag) != 0; }
};

// The axis nibble is a power-of-two exponent: a step length of 800 with nibble 2 gives 800 >> 2 =
// 200.
int StepOf(int stepLen, int32_t dividers, int axis) {
  return stepLen >> GetAxisNibble(dividers, axis);
}

// Bytes 44..51 of a milling command: spindle speed, spindle command and its delay.
void SetSpindleRecord(TMCmdBlock& b, const TCmdView& v) {
  const TWorkTask& t = v.W.Task;
  int mcode = 0;
  // A resume frame of 0 or more takes the spindle command from the resume data. A positive saved
  // speed wins over the one found for that frame.
  if (t.ResumeFrame >= 0) {
    mcode = t.ResumeSpindleM;
    b.F = t.SavedSpindleS > 0 ? t.SavedSpindleS : t.ResumeSpindleS;
  } else {
    // The inverter record's word at byte 26 selects counter-clockwise rotation.
    mcode = v.O.InvModel.Word(13) != 0 ? 64 + 4 : 64 + 3;
    b.F = v.O.InvModel.Word(12);
  }
  b.SetSpindle(mcode, v.O.MillSpindleAccelTimeMs);
}

void FillEngrave(TMCmdBlock& b, const TCmdView& v) {
  const TOptions& o = v.O;
  // The order of the tests matters: a grid scan or a missing layer takes the turbo ramp before the
  // material is looked at.
  if (v.SGrid || !v.Mat)
    b.AccRampWorkMkm = o.AccRampTurboMkm;
  else if (v.Laser)
    b.AccRampWorkMkm = CalcRampLen(v.Mat->V, false, o);
  else
    b.AccRampWorkMkm = v.Mat->IsTurbo ? o.AccRampTurboMkm : o.AccRampMkm;
  if (v.Laser && v.Mat && !v.SGrid) b.AccRampEmergMkm = CalcRampLen(v.Mat->V, true, o);

  // For an ENGRAVE command this flag is set only in a grid scan, whose slots have their own
  // layout; the early return keeps the raster values below from overwriting them.
  if (b.Flags & MC_MILLSCAN) {
    b.Kind[0] = o.IsLaserScan ? o.MillScanVxLaser : o.MillScanVxTch;
    b.Kind[1] = o.VyFast;
    // The scan step: the smallest whole number of the coarser X or Y motor step that is at
    // least 0.2 mm.
    const int step = std::max(StepOf(o.StepX, b.HStep, AXIS_X), StepOf(o.StepY, b.HStep, AXIS_Y));
    // With a step of 500, (3200 + 499) / 500 * 500 gives 3500; with 800 it stays 3200. A zero step
    // would divide by zero, so it yields 0.
    b.Kind[2] = step > 0 ? (3200 + step - 1) / step * step : 0;
    return;
  }
  b.Kind[0] = v.W.Loop.ScanTimerPeriod;
  b.Kind[1] = v.Mat ? CalcNPreImp(*v.Mat, o) : 0;
  b.Kind[2] = o.DxPScanMkm;
  // The step comes from b.HStep, not from the options, because GetMCmdHStep may have replaced the
  // Z nibble for level control.
  b.Kind[3] = PeriodToSpeedClamped(o.VzMaxPrescan, StepOf(o.StepZ, b.HStep, AXIS_Z), o.BoardIC);
  b.Kind[4] = MsToTimerTicks(o.TzLaserDelay, o.BoardIC);
  b.Kind[5] = v.Mat ? v.Mat->CpStep : 0;
}

void FillVector(TMCmdBlock& b, const TCmdView& v) {
  const TOptions& o = v.O;
  const TWorkTask& t = v.W.Task;
  if (v.Contour) {
    // Per minute becomes thousandths per second in whole numbers: 600 gives 10000, and 100 gives
    // 1666 with the fraction dropped.
    b.Kind[0] = o.VContour * 1000 / 60;
    b.Kind[1] = t.ContourFrames;
    b.Ovr = t.IsContourFullOvr ? 100 : 40;
    b.F = o.VContourOvr;
    b.AP = 0;
    return;
  }
  b.Kind[0] = t.StartFeed;
  b.Kind[1] = t.NToolpathCmds;
  if (v.VecLyr && v.Mat) {
    const TMaterial& m = *v.Mat;
    b.Kind[2] = m.VecCpStep;
    b.Ovr = m.VecOverride;
    b.AP = v.Laser ? m.VecP : m.VecA;
    // The marking frequency of the vector feed at the vector step, within the machine's limits.
    const int64_t div = int64_t{m.VecCpStep} * 10;
    // The product is formed in 64 bits so that it cannot overflow an int. Feed 600, override 100
    // and step 50 give 60000 / 500 = 120; a step of 0 gives 0, which the next line raises to 4.
    const int64_t f = div > 0 ? int64_t{m.VecFeed} * m.VecOverride / div : 0;
    b.F = static_cast<int32_t>(std::max<int64_t>(4, std::min<int64_t>(f, o.MillMarkFMax)));
    // Returning here keeps F as the marking frequency; the spindle record below would write its
    // speed into the same field.
    return;
  }
  b.Ovr = o.MillVOvrPercent;
  if (v.Mill) SetSpindleRecord(b, v);
}

// Without a laser and without a layer, Kind[0] keeps the value a new block starts with.
void FillTouch(TMCmdBlock& b, const TCmdView& v) {
  if (v.Laser)
    b.Kind[0] = v.W.Task.ToolZRef;
  else if (v.Mat)
    b.Kind[0] = v.W.WorkLyr->IsVector ? v.Mat->VecZClrnce : v.Mat->ZClrnce;
  b.Kind[1] = v.O.ZMillScanClrMkm;
}

}  // namespace

// The kind comes from the argument, but task, layer, move record and options come from the worker,
// so the result is meaningful only for a kind that fits the worker's current state.
uint32_t GetMCmdFlags(const TWorkThread& w, int mcmd) {
  const TCmdView v(w, mcmd);
  const TOptions& o = v.O;
  const bool engraveOrVecLyr = v.Is(MCMD_ENGRAVE) || v.VecLyr;
  uint32_t f = 0;
  if (w.Task.IsSecondPass) f |= MC_SECONDPASS;
  if (w.Task.IsResumed) f |= MC_RESUMED;
  if (v.Mat && v.Mat->MtMode == MT_DOT) f |= MC_DOT;
  if (v.Mat && (v.Mat->IsUnidir != 0 || v.Mat->AmpRaster != 0 || v.Mat->NPasses >= 2))
    f |= MC_EXTMODES;
  if (v.Mat && v.Mat->MtMode == MT_COMBINED) f |= MC_COMB;
  if (v.Contour || (v.VecLyr && o.ZCtlMode != 1)) f |= MC_VECTORSXY;
  if (v.Contour) f |= MC_CONTOUR;
  if (v.Contour && v.Is(MCMD_VECTOR) && w.Task.IsContourSensor) f |= MC_CONTOUR_SENSOR;
  if (v.SGrid && v.Is(MCMD_TOUCH)) f |= MC_SCANTOUCH;
  if (v.SGrid && (v.Is(MCMD_TOUCH) || v.Is(MCMD_ENGRAVE))) f |= MC_MILLSCAN;
  if (v.VecLyr) f |= MC_MILLMARK;
  // In engraving mode the task decides; in other modes the option does.
  if (v.Engrave ? w.Task.IsVecLyrOvrFF : o.IsMillOvrFF != 0) f |= MC_MILLOVRFF;
  if (v.VecLyr && v.Is(MCMD_TOUCH) && o.ZCtlMode == 1) f |= MC_TCH_TONLY;
  if (!v.Contour) {
    // In a grid scan only ENGRAVE sets this flag, whatever ZCtlMode holds. Elsewhere mode 0 is
    // required, so MC_ZCTL and MC_ZPRESCAN are never set together.
    if (v.SGrid ? v.Is(MCMD_ENGRAVE)
                : o.ZCtlMode == 0 && (v.Is(MCMD_TOUCH) || engraveOrVecLyr))
      f |= MC_ZCTL;
    if (o.ZCtlMode == 1 && engraveOrVecLyr && !v.SGrid) f |= MC_ZPRESCAN;
    if (o.IsLaserPumpSensor && v.Laser && engraveOrVecLyr && !v.SGrid) f |= MC_LPUMPCHECK_ON;
  }
  // Must come before the MC_HASSPNDMCODE test, which reads this bit back from f.
  if (v.Mill && v.Is(MCMD_MOVEPOS) && v.MoveFlag(MOVE_STARTSPND)) f |= MC_STARTSPND_MPOS;
  if (o.IsLaserScan) f |= MC_LASERSCAN;
  if (v.Mill && w.Task.HasSpindleCmds && (v.Is(MCMD_VECTOR) || (f & MC_STARTSPND_MPOS)))
    f |= MC_HASSPNDMCODE;
  if (v.Is(MCMD_ICONT) && w.Task.EScan) f |= MC_ESCAN;
  return f;
}

uint32_t GetMCmdFlags(int mcmd) { return GetMCmdFlags(gWorkThread, mcmd); }

int32_t GetMCmdHStep(const TWorkThread& w, int mcmd) {
  const TCmdView v(w, mcmd);
  const TOptions& o = v.O;
  int word = o.HStep;
  if (!v.Engrave) return word;
  if (v.Is(MCMD_ICONT) && w.Task.EScan) {
    SetAxisNibble(word, AXIS_X, w.Task.EScan->Div1);
    SetAxisNibble(word, AXIS_Y, w.Task.EScan->Div2);
    SetAxisNibble(word, AXIS_A, w.Task.EScan->Div2);
    return word;
  }
  // A reference move is left out and keeps the option's dividers.
  const bool toolMove = v.Is(MCMD_ENGRAVE) || v.Is(MCMD_TOUCH) ||
                        (v.Is(MCMD_MOVEPOS) && !v.MoveFlag(MOVE_REF));
  if (toolMove && v.Raster) word = v.Laser ? o.HStepLaser : o.HStepImpact;
  const bool ldLevel =
      (v.Is(MCMD_ENGRAVE) && v.Raster) || (v.Is(MCMD_VECTOR) && w.Command.TaskTraceId == TR_VEC);
  // Comes after the raster choice, which replaces the whole word and would undo this Z nibble.
  if (o.IsLdLevelActive() && ldLevel) SetAxisNibble(word, AXIS_Z, o.HStepLaserZ_Ld);
  return word;
}

TMCmdBlock BuildMCmdBlock(const TWorkThread& w, uint16_t dateWord) {
  const int mcmd = w.Command.MCmd;
  const TCmdView v(w, mcmd);
  TMCmdBlock b;
  b.Flags = GetMCmdFlags(w, mcmd);
  b.MCmd = mcmd;
  b.Date = dateWord;
  b.WFrameStart = w.Loop.WFrame;
  b.RiBase = MC_NO_RIBASE;
  // Only a resumed engraving or vector layer with a saved base replaces the marker value; Z
  // control mode 1 keeps the marker even then.
  if ((b.Flags & MC_RESUMED) && v.O.ZCtlMode != 1 && (v.Is(MCMD_ENGRAVE) || v.VecLyr) &&
      w.Task.SavedRiBase)
    b.RiBase = *w.Task.SavedRiBase;
  b.ZTchBase = w.Command.ZTchBase;
  b.ZTchBasePScan = w.Command.ZTchBasePScan;
  b.HStep = GetMCmdHStep(w, mcmd);
  switch (mcmd) {
    case MCMD_ENGRAVE: FillEngrave(b, v); break;
    case MCMD_SURF:
      b.AccRampWorkMkm = v.O.AccRampTurboMkm;
      b.Kind[0] = v.O.ScanOpt.VxSurf;
      b.Kind[1] = v.O.VySlow;
      // The factor matches the scan step above, where 3200 is 0.2 mm: a step of 0.25 becomes 4000.
      b.Kind[2] = RoundToInt(v.O.ScanOpt.SurfStepS * 16000.0);
      break;
    case MCMD_VECTOR: FillVector(b, v); break;
    case MCMD_TOUCH: FillTouch(b, v); break;
    case MCMD_MOVEPOS:
      for (int i = 0; i < 3; ++i) b.Kind[i] = w.MoveRec.VelTi[i];
      if (b.Flags & MC_STARTSPND_MPOS) {
        b.Ovr = v.O.MillVOvrPercent;
        SetSpindleRecord(b, v);
      }
      break;
    case MCMD_ICONT:
      if (w.Task.EScan)
        for (int i = 0; i < 5; ++i) b.Kind[i] = w.Task.EScan->Params[i];
      break;
    // Other kinds carry only the common fields set above.
    default: break;
  }
  return b;
}
