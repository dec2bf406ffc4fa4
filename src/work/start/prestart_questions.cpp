#include "work/start/prestart_questions.h"

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "document/layers/layer.h"
#include "link/worker/work_queries.h"
#include "raster/material/ramp_services.h"
#include "raster/material/tones_layer.h"
#include "trace/frame_set.h"

namespace {


// Asks the question when its switch is on; 1 for Yes or when not asked.
int Ask(int textId, int showSwitch) {
  if (!showSwitch) return 1;
  return YesNoDialogId(textId, STR_CAPTION_WARNING, MB_YESNO | MB_ICONWARNING) == IDYES ? 1 : 0;
}

}  // namespace

int AskLaserSensorWarn(bool contourText) {
  const TOptions& o = XOptions;
  if (!IsEngraveMode() || !IsLaserEngrave() || !o.IsLaserScan) return 1;
  return Ask(contourText ? 718 : 1306, o.IsShowWarnLaserSensorVert);
}

int AskNoLevelControl() {
  const TOptions& o = XOptions;
  if (o.IsZCtl || IsLaserEngrave()) return 1;
  return Ask(504, o.IsShowWarnNoLevelCtl);
}

int AskNoAutoClearance() {
  if (IsAutoClearance()) return 1;
  return Ask(196, XOptions.IsShowWarnNoAutoClrnce);
}

int AskEngraveTones(const TLayer& layer) {
  if (IsContinueActive() || !IsTonesEngraveLayer(layer.Material)) return 1;
  return Ask(414, XOptions.IsShowWarnEngraveTones);
}

int AskManyPasses(const TLayer& layer) {
  const TOptions& o = XOptions;
  if (IsContinueActive() || !o.IsRepeatPass || layer.Material.NPasses <= 1) return 1;
  return Ask(259, o.IsShowWarnManyPasses);
}

int AskCellMode(const TLayer& layer) {
  if (IsContinueActive() || !layer.CellMode || !gFrameSet.IsCells) return 1;
  return Ask(412, XOptions.IsShowWarnCells);
}

// No workpiece scan grid is ever open yet, so neither scan-grid question has anything to ask
// (docs/stand-ins.md).
int AskScanGridWpzShift() { return 1; }
int AskUseScanSurface() { return 1; }

int AskLaserCoolingSensor() {
  const TOptions& o = XOptions;
  if (!IsLaserEngrave() || IsContinueActive() || o.IsLaserPumpSensor) return 1;
  return Ask(IsLaserDiode() ? 1335 : 153, o.IsShowWarnLaserPressureSensorOff);
}

int AskSensorProbeOffsets() {
  const TOptions& o = XOptions;
  if (!IsEngraveMode() || !IsLaserEngrave() || IsContinueActive()) return 1;
  int x = o.LaserScanOfsX_Mkm, y = o.LaserScanOfsY_Mkm;
  if (o.IsLdLevelActive()) {
    x = o.LaserLScanOfsX_Mkm;
    y = o.LaserLScanOfsY_Mkm;
  } else if (o.LaserType == 1) {
    x = o.LaserScanOfsDiodeX_Mkm;
    y = o.LaserScanOfsDiodeY_Mkm;
  }
  if (x != 0 || y != 0) return 1;
  return Ask(753, o.IsShowWarnLaserScanOfs);
}
