/*
 * Saves the input contour's points before the mode ends and makes the saved file the workpiece
 * border. The two halves meet in gIContFile: SaveIContOnExit sets it when the border option is on,
 * and SetContourFileAsWorkpiece reads it afterwards. The path stays set until another save
 * replaces it or ForgetIContFile clears it.
 */
#include "work/icont/icont_save.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/workpiece_services.h"
#include "link/worker/work_thread.h"
#include "trace/icont/icont_record.h"
#include "trace/workpiece/stone_contour.h"
#include "trace/workpiece/workpiece_contour_save.h"
#include "work/frame/work_frame.h"
#include "work/icont/icont_frame.h"

namespace {

constexpr int kMsgTooFewPoints = 1178;
constexpr size_t kIContMinSavePoints = 3;

std::string gIContFile;

// The machine goes to the contour's left-top corner once the input-contour command has ended.
void SetMoveToContourCorner(TICont& c) {
  // The bounds must be current before MinX and MinY are read. Origin and offset are micrometres:
  // OrgX 20000 with MinX -5000 gives 15.0 mm, which is then turned into steps.
  UpdateIContBounds(c);
  const int32_t x = MmToSteps(AXIS_X, (c.OrgX + c.MinX) / 1000.0);
  const int32_t y = MmToSteps(AXIS_Y, (c.OrgY + c.MinY) / 1000.0);
  std::lock_guard lock(gWorkThread.WorkLock);
  gWorkThread.Command.PendingPt[0] = x;
  gWorkThread.Command.PendingPt[1] = y;
}

void MarkIContLayoutModified() {
  if (XOptions.Mode == MD_MILL || !gDoc || !gLayers || !gLayers->IsLayout ||
      gDoc->GetPathName().empty())
    return;
  const uint32_t before = gLayers->ModifiedMask;
  gLayers->ModifiedMask |= ALL_LAYERS_MASK;
  // The title is redrawn only when the mask gained a bit.
  if (gLayers->ModifiedMask != before) WorkFrame().UpdateWindowTitle();
}

}  // namespace

void RememberIContFile(const std::string& path) { gIContFile = path; }

void ForgetIContFile() { gIContFile.clear(); }

int SaveIContOnExit(bool offer) {
  IIContFrame& f = IContFrame();
  if (!gICont || !f.IsIContPanelOpen() || !f.GetIContHasPoints()) return 1;
  // Too few points or a failed save asks again, so the user can still choose No or Cancel.
  for (;;) {
    const int answer = f.RunSaveIContDlg(offer, false);
    if (answer == IDNO) {
      f.SetIContHasPoints(false);
      return 1;
    }
    if (answer != IDYES) return 0;
    // The record may have gone while the dialog was open; nothing is left to save then.
    if (!gICont) return 1;
    if (gICont->Points.size() < kIContMinSavePoints) {
      ErrorWinId(kMsgTooFewPoints, STR_CAPTION_WARNING);
      continue;
    }
    std::string path;
    if (!SaveWorkpieceContour(gICont->Points, &path)) continue;
    f.SetIContHasPoints(false);
    if (offer && XOptions.IsSetIContAsWorkpiece) RememberIContFile(path);
    if (offer && XOptions.IsShiftToWpzLT) SetMoveToContourCorner(*gICont);
    return 1;
  }
}

int SetContourFileAsWorkpiece() {
  if (gIContFile.empty() || !gDoc) return 0;
  TStoneInfo& stone = gDoc->Stone;
  // The build works on this local string, and ContourPath takes its value again on success.
  std::string path = gIContFile;
  stone.Shape = STONE_CONTOUR;
  stone.ContourPath = path;
  const bool built =
      BuildStoneContour(gDoc->StoneContour, STONE_CONTOUR, path, stone.Width, stone.Height);
  if (built) {
    stone.ContourPath = path;
  } else {
    // Shape, path and size are put back together and the outline is rebuilt to match, so the
    // settings do not point at the file that failed.
    stone.ZeroKind = ZP_LT;
    stone.ZeroX = stone.ZeroY = 0;
    stone.Width = TStoneInfo().Width;
    stone.Height = TStoneInfo().Height;
    stone.Shape = STONE_RECT;
    stone.ContourPath.clear();
    std::string none;
    BuildStoneContour(gDoc->StoneContour, STONE_RECT, none, stone.Width, stone.Height);
  }
  // A rectangle and a contour take their zero point at the left-top corner.
  stone.ZeroKind = ZP_LT;
  stone.ZeroX = stone.ZeroY = 0;
  // The outline is built: this only gives the shape and tells everything that follows it.
  WorkpieceServices().SetStoneShape(stone, false);
  MarkIContLayoutModified();
  return built ? 1 : 0;
}
