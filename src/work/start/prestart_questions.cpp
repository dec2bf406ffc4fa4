/*
 * Asks the operator to confirm doubtful settings before a task starts. Most questions test the
 * mode and options, then go through AskQuestion, which turns every answer but Yes into 0; the zero
 * point question builds its own text, and the scan surface question is a three-way box without a
 * switch. Nothing is kept between calls, and the start code stops at the first 0, so later
 * questions are then not shown.
 */
#include "work/start/prestart_questions.h"

#include <cmath>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/frame/warn_questions.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "common/motion/step_dividers.h"
#include "document/layers/layer.h"
#include "document/seams/scan_surface_services.h"
#include "link/worker/work_queries.h"
#include "raster/material/ramp_services.h"
#include "raster/material/tones_layer.h"
#include "trace/frame_set.h"
#include "work/frame/work_frame.h"

namespace {

constexpr int kQuestionWpzShift = 579, kQuestionNoScanWpz = 790, kQuestionUseSurface = 589;
constexpr int kQuestionScanProbeOfs = 682;
// The zero point may move this far (micrometres, either axis) before the scan is questioned.
constexpr long kPrescanWpzTolMkm = 500;

// Asks the warning while its switch is on; 1 for Yes or when not asked.
int AskQuestion(int textId, int& showSwitch) {
  return AskSwitchableWarning(textId, showSwitch) == IDYES ? 1 : 0;
}

}  // namespace

int AskLaserSensorWarn(bool contourText) {
  TOptions& o = XOptions;
  if (!IsEngraveMode() || !IsLaserEngrave() || !o.IsLaserScan) return 1;
  return AskQuestion(contourText ? 718 : 1306, o.IsShowWarnLaserSensorVert);
}

int AskNoLevelControl() {
  TOptions& o = XOptions;
  if (o.IsZCtl || IsLaserEngrave()) return 1;
  return AskQuestion(504, o.IsShowWarnNoLevelCtl);
}

int AskNoAutoClearance() {
  if (IsAutoClearance()) return 1;
  return AskQuestion(196, XOptions.IsShowWarnNoAutoClrnce);
}

int AskResumeContinue() { return AskQuestion(497, XOptions.IsShowWarnResumeContinue); }

int AskEngraveTones(const TLayer& layer) {
  if (IsContinueActive() || !IsTonesEngraveLayer(layer.Material)) return 1;
  return AskQuestion(414, XOptions.IsShowWarnEngraveTones);
}

int AskManyPasses(const TLayer& layer) {
  TOptions& o = XOptions;
  if (IsContinueActive() || !o.IsRepeatPass || layer.Material.NPasses <= 1) return 1;
  return AskQuestion(259, o.IsShowWarnManyPasses);
}

int AskCellMode(const TLayer& layer) {
  if (IsContinueActive() || !layer.CellMode || !gFrameSet.IsCells) return 1;
  return AskQuestion(412, XOptions.IsShowWarnCells);
}

// Matters only when a scan grid exists, is switched on and will be used, by milling or by ZCtlMode
// 1. It compares the zero point kept with the grid to the one set now.
int AskScanGridWpzShift() {
  TOptions& o = XOptions;
  IScanSurfaceServices& surface = ScanSurfaceServices();
  if (!surface.HasScanGrid() || !o.IsMillScanGridOn || !(IsMillMode() || o.ZCtlMode == 1))
    return 1;
  if (!o.IsShowWarnPrescanWZero) return 1;
  const TScanGridWpz scan = surface.GetScanGridWZero();
  std::string text;
  // INT_MAX in X marks a grid without a zero point; it must be caught before the subtraction
  // below, which would make a meaningless distance of it.
  if (scan.X == INT_MAX) {
    text = LoadStr(kQuestionNoScanWpz);
  } else {
    const TWpz now = WorkFrame().GetWZero();
    const double dxMm = StepsToMm(scan.X - now.X, AXIS_X);
    const double dyMm = StepsToMm(scan.Y - now.Y, AXIS_Y);
    // Compared in whole micrometres, and both axes must pass: a shift of 0.5004 mm rounds to 500
    // and is accepted, 0.5006 mm rounds to 501 and is asked about.
    if (std::labs(std::lround(dxMm * 1000)) <= kPrescanWpzTolMkm &&
        std::labs(std::lround(dyMm * 1000)) <= kPrescanWpzTolMkm)
      return 1;
    text = FormatF(LoadStr(kQuestionWpzShift).c_str(), dxMm, dyMm);
  }
  return RunWarnDlg(text, &o.IsShowWarnPrescanWZero) == IDYES ? 1 : 0;
}

int AskUseScanSurface() {
  IScanSurfaceServices& surface = ScanSurfaceServices();
  if (!surface.HasScanGrid() || XOptions.IsMillScanGridOn) return 1;
  // No goes on without the surface, so it counts as consent just like Yes.
  switch (YesNoDialogId(kQuestionUseSurface, STR_CAPTION_WARNING, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES: surface.ShowScanSurface(1); return 1;
    case IDNO: return 1;
    default: return 0;
  }
}

int AskLaserCoolingSensor() {
  TOptions& o = XOptions;
  if (!IsLaserEngrave() || IsContinueActive() || o.IsLaserPumpSensor) return 1;
  return AskQuestion(IsLaserDiode() ? 1335 : 153, o.IsShowWarnLaserPressureSensorOff);
}

int AskSensorProbeOffsets() {
  TOptions& o = XOptions;
  if (!IsEngraveMode() || !IsLaserEngrave() || IsContinueActive()) return 1;
  // The pair tested must belong to the sensor in use: the general one unless the level laser or,
  // failing that, the diode type replaces it.
  int x = o.LaserScanOfsX_Mkm, y = o.LaserScanOfsY_Mkm;
  if (o.IsLdLevelActive()) {
    x = o.LaserLScanOfsX_Mkm;
    y = o.LaserLScanOfsY_Mkm;
  } else if (o.LaserType == 1) {
    x = o.LaserScanOfsDiodeX_Mkm;
    y = o.LaserScanOfsDiodeY_Mkm;
  }
  // One non-zero axis is enough, since a sensor may sit exactly beside the tool along the other: X
  // 0 with Y 1200 passes.
  if (x != 0 || y != 0) return 1;
  return AskQuestion(753, o.IsShowWarnLaserScanOfs);
}

// Takes the offsets as arguments instead of reading XOptions, so the caller decides which values
// are judged.
int AskScanProbeOffsets(int32_t probeOfsX, int32_t probeOfsY) {
  if (!IsMillMode() || IsContinueActive() || probeOfsX != 0 || probeOfsY != 0) return 1;
  return AskQuestion(kQuestionScanProbeOfs, XOptions.IsShowWarnMillScanOfs);
}
