/*
 * Turns work mode, options and selection into what the milling start dialog displays. Gathering
 * and deciding are split: GatherWStartMillFacts reads the global state, and MakeWStartMillLayout
 * works from those facts alone, apart from loading strings. Points stay in motor steps until
 * FormatMillPoint converts them. The scan area functions share one test for a drawn region, and
 * AdjustScanAreaToSelection writes its choice into XOptions.
 */
#include "work/wstart/mill_start_texts.h"

#include <cstdio>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "document/layers/layer_queries.h"
#include "toolpath/model/toolpath.h"

namespace {

enum : int {
  MILL_MSG_SCAN_LASER_CAPTION = 341,
  MILL_MSG_SCAN_TOUCH_CAPTION = 556,
  MILL_MSG_SCAN_INFO = 761,
  MILL_MSG_SCAN_TOUCH_INFO = 555,
  MILL_MSG_SELECTION_INFO = 540
};

constexpr int kScanAreaTextIds[SCAN_AREA_COUNT] = {179, 181, 706};
constexpr int kScanLayersTextIds[SCAN_LAYERS_COUNT] = {1204, 1205, 1206, 1222, 1285};

constexpr const char* MILL_CAPTION = "Start milling";
constexpr const char* MILL_INFO =
    "To start milling from tool current position press \"Start\" button.\nPress \"Workpiece "
    "zero point\" button for additional workpiece zero point actions.";

bool HasDrawnWorkRegion() {
  // Only a non-empty selection that the frame reports as a user rectangle counts; without a main
  // frame the answer is false.
  return !IsSelectionEmpty() && gMainFrame && gMainFrame->GetWorkRgnKind() == WRGN_USER_RECT;
}

}  // namespace

TWStartMillFacts GatherWStartMillFacts(TMillStartForm form) {
  TWStartMillFacts f;
  f.Form = form;
  f.Mill = IsMillMode();
  f.LaserScan = XOptions.IsLaserScan != 0;
  f.LaserEngrave = IsLaserEngrave();
  f.VectorLayer = IsCurLayerVector();
  f.SelFirstLine = gToolpath.SelFirstLine;
  f.SelLastLine = gToolpath.SelLastLine;
  return f;
}

TWStartMillLayout MakeWStartMillLayout(const TWStartMillFacts& f) {
  const bool scan = f.Form == TMillStartForm::ScanGrid;
  TWStartMillLayout l;
  l.Caption = MILL_CAPTION;
  l.Info = MILL_INFO;
  l.EngraveScan = scan && !f.Mill;
  l.ShowScanArea = l.EngraveScan;
  l.ShowLayers = !f.Mill;
  l.ShowSurfaceLevel = !scan && f.VectorLayer;
  // Hidden only for a laser scan, where StoreScanSettings skips the press-down field as well.
  l.ShowPressDown = !(scan && f.LaserScan);
  l.ShowAutofocus = !scan && !f.Mill && f.LaserEngrave;
  // Only a surface scan in engraving goes without the button.
  l.ShowWpzButton = !scan || f.Mill;
  l.RefNoteEnabled = !scan;
  l.ScanEnabled = scan;
  l.ProbeEnabled = scan && !f.VectorLayer;
  if (scan) {
    l.Caption = LoadStr(f.LaserScan ? MILL_MSG_SCAN_LASER_CAPTION : MILL_MSG_SCAN_TOUCH_CAPTION);
    // The touch text is for a touch scan in milling; engraving gets the general scan text with
    // either sensor.
    l.Info = LoadStr(!f.Mill || f.LaserScan ? MILL_MSG_SCAN_INFO : MILL_MSG_SCAN_TOUCH_INFO);
  } else if (f.Form == TMillStartForm::Selection) {
    char text[200];
    std::snprintf(text, sizeof text, LoadStr(MILL_MSG_SELECTION_INFO).c_str(),
                  f.SelLastLine - f.SelFirstLine + 1, f.SelFirstLine + 1, f.SelLastLine + 1);
    l.Info = text;
  }
  return l;
}

TWpz MillToolFromZero(const TMxState& tool, const TWpz& zero) {
  // Y is subtracted the other way round: a tool at 300 with the zero point at 500 gives 200, while
  // X and Z would give -200.
  return {tool.X - zero.X, zero.Y - tool.Y, tool.Z - zero.Z};
}

std::string FormatMillPoint(const std::string& format, const TWpz& steps) {
  const double scale = XOptions.IsInches ? 25.4 : 1.0;
  char text[160];
  // The format must hold exactly three double conversions, for X, Y and Z; a text longer than 159
  // characters is cut.
  std::snprintf(text, sizeof text, format.c_str(), StepsToMm(steps.X, 0) / scale,
                StepsToMm(steps.Y, 1) / scale, StepsToMm(steps.Z, 2) / scale);
  return text;
}

std::string ScanAreaText(int mode) {
  // An index outside the table gives an empty text instead of a read past its end.
  return mode >= 0 && mode < SCAN_AREA_COUNT ? LoadStr(kScanAreaTextIds[mode]) : std::string();
}

std::string ScanLayersText(int mode) {
  return mode >= 0 && mode < SCAN_LAYERS_COUNT ? LoadStr(kScanLayersTextIds[mode])
                                               : std::string();
}

bool IsScanAreaSelectable(int mode) {
  if (mode == 0) return true;
  if (!IsEngraveMode()) return false;
  // Mode 1 needs the drawn region. Other values pass unchecked here, so callers must keep to the
  // indices of the table.
  return mode != 1 || HasDrawnWorkRegion();
}

void AdjustScanAreaToSelection() {
  if (!IsEngraveMode()) return;
  int& area = XOptions.MillScanRgnMode;
  // A drawn region replaces whatever area was chosen, even the workpiece. Without one only mode 1
  // falls back to 0, and mode 2 stays.
  if (HasDrawnWorkRegion())
    area = 1;
  else if (area == 1)
    area = 0;
}
