// The cleaned edge-scan contour offered for saving, and the saved file made the workpiece
// border with the machine moved to its left-top corner, as the operator chose.

#include <string>
#include <vector>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/motion/step_dividers.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/workpiece_services.h"
#include "link/wire/mx_codes.h"
#include "work/exec/next_actions.h"
#include "trace/escan/escan_contour_points.h"
#include "trace/escan/escan_record.h"
#include "trace/workpiece/workpiece_contour_save.h"
#include "work/icont/icont_frame.h"
#include "work/icont/icont_save.h"
#include "work/moves/move_flags.h"
#include "work/moves/move_machine.h"
#include "work/scan/edge_scan.h"

namespace {

constexpr int kEScanFewPoints = 1178;  // "There are more than 3 points in contour to save it"

// The workpiece's zero point at its left-top corner, off by the offset (1/16000 mm).
void SetEScanZero(const Txy& offset) {
  gDoc->Stone.ZeroKind = ZP_LT;
  gDoc->Stone.ZeroX = offset.x;
  gDoc->Stone.ZeroY = offset.y;
  WorkpieceServices().SetStoneShape(gDoc->Stone, false);
}

// The saved file becomes the workpiece border; the machine goes to the contour's left-top
// corner when asked, and the zero point then has no offsets.
int ApplyEScanBorder(const std::string& path, const Txy& offset) {
  RememberIContFile(path);
  if (!SetContourFileAsWorkpiece() || !gDoc) return 0;
  SetEScanZero(offset);
  if (!XOptions.IsShiftToWpzLT) return 1;
  const int32_t x = MmToSteps(AXIS_X, -offset.x / 16000.0);
  const int32_t y = MmToSteps(AXIS_Y, -offset.y / 16000.0);
  if (MoveMachinePos(x, y, 0, ZWPZ | LOCKZ, NEXTACTION_NONE, -1, nullptr)) SetEScanZero({});
  return 1;
}

}  // namespace

int SaveEScanContour() {
  TEScan* e = gEScan;
  if (!e) return 1;
  if (e->Order.empty()) RemoveCrossings(true);
  IIContFrame& frame = IContFrame();
  for (;;) {
    const int answer = frame.RunSaveIContDlg(true, e->Order.empty());
    if (answer == IDNO) return 1;
    if (answer != IDYES) return 0;
    std::vector<Txy> points;
    Txy offset;
    if (!BuildEScanContourPoints(*e, points, offset)) {
      ErrorWinId(kEScanFewPoints, STR_CAPTION_WARNING);
      continue;
    }
    std::string path;
    if (!SaveWorkpieceContour(points, &path)) continue;
    if (!XOptions.IsSetIContAsWorkpiece) return 1;
    return ApplyEScanBorder(path, offset) ? 1 : 0;
  }
}
