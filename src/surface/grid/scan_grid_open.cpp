/*
 * Opens an existing grid file and decides whether it still fits the job. OpenChecked maps the
 * file, tests the header from version to step lengths, copies it into gScanGrid, then builds the
 * strips and the scan trace and, where the mode calls for it, corrects the toolpath. It may stop
 * with the grid half filled; OpenSgFile cleans up by closing after any refusal. The outcome
 * travels as a TOpenResult, which OpenSgFile turns into a question about deleting, a message and
 * the return value.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/log/log.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/work_thread_services.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_trace_maker.h"
#include "surface/grid/surf_correction.h"
#include "surface/scan_grid_state.h"
#include "toolpath/model/toolpath.h"
#include "trace/raster/contour_step.h"

namespace {

// These are string ids that Tell hands to LoadStr; the error codes from MapFile and the build
// steps take the same way.
constexpr int kMsgNotAllScanned = 572;
constexpr int kMsgToolpathChanged = 585;
constexpr int kMsgStepsChanged = 586;
constexpr int kMsgWrongVersion = 587;
constexpr int kMsgCantOpen = 694;
constexpr int kMsgModeChanged = 760;
constexpr int kMsgNoPrescanVars = 795;
constexpr int kMsgImageChanged = 798;
constexpr int kMsgWorkpieceChanged = 799;
constexpr int kAskDelete = 1284;

// How the open went: a message code (0 none) and whether the user is asked to delete the file.
struct TOpenResult {
  // Ok and Code are independent: Ok 1 with a code is a warning on an opened grid, Ok 0 with code 0
  // a refusal without a message.
  int Ok = 0;
  int Code = 0;
  bool AskDelete = false;
};

TOpenResult Refuse(int code, bool askDelete = false) { return {0, code, askDelete}; }

// An edge of the stored rectangle against the toolpath's bound: the grid's rectangle widens
// each bound to the step grid outside it and then to a whole micrometre, so an edge may lie up
// to one and a half steps and a micrometre away from the bound it was made from.
bool EdgeFits(int32_t edge, int32_t boundMkm, int step) {
  // Edges are in 1/16 micrometre, bounds in micrometres, hence the 16. With step 80 the tolerance
  // is 120 + 16 = 136: for bound 1000 (16000) an edge of 15870 fits and 15860 does not. The 64-bit
  // terms keep the product from overflowing.
  return std::llabs(int64_t{edge} - int64_t{boundMkm} * 16) <= int64_t{step} * 3 / 2 + 16;
}

bool MillRectFits(const TScanGridHeader& h) {
  const TToolpath& t = gToolpath;
  return EdgeFits(h.Rect[0], t.Min[0], t.Step[0]) && EdgeFits(h.Rect[2], t.Max[0], t.Step[0]) &&
         EdgeFits(h.Rect[1], t.Min[1], t.Step[1]) && EdgeFits(h.Rect[3], t.Max[1], t.Step[1]);
}

// Writes the start point and rectangle into the grid before the workpiece is compared; if that
// then fails, the Close in OpenSgFile clears them again. Only the first group of mismatches offers
// to delete the file.
TOpenResult CheckEngraveHeader(TScanGrid& g, const TScanGridHeader& h) {
  const int32_t* r = h.Rect;
  const bool fits = h.NCheck == h.nx * h.ny && h.ContCell16 > 0 &&
                    h.IsLaserEngrave == XOptions.IsLaserEngrave && r[0] < r[2] && r[1] < r[3] &&
                    h.StartX >= r[0] && h.StartX <= r[2] && h.StartY >= r[1] && h.StartY <= r[3];
  if (!fits) return Refuse(kMsgImageChanged, true);
  g.StartX = h.StartX;
  g.StartY = h.StartY;
  std::copy(r, r + 4, g.Rect);
  if (!gDoc || !g.CheckWorkpiece(gDoc->Stone)) return Refuse(kMsgWorkpieceChanged);
  return {1, 0, false};
}

// Takes over the header's values; 0 when no row holds anything to scan.
bool TakeOverHeader(TScanGrid& g, const TScanGridHeader& h) {
  g.sg_mkm = h.sg_mkm;
  g.nx = h.nx;
  g.ny = h.ny;
  g.StepX = h.StepX;
  g.StepY = h.StepY;
  g.RowPairFirst = h.RowPairFirst;
  g.RowPairLast = h.RowPairLast;
  g.NGridPoints = h.NGridPoints;
  g.NScanPoints = h.NScanPoints;
  g.NOutSurfPoints = h.NOutSurfPoints;
  g.NPointsScanned = h.NPointsScanned;
  g.ZScanBaseDeltaMkm = h.ZScanBaseDeltaMkm;
  g.ZDeltaMkm = h.ZDeltaMkm;
  g.ZMinMkm = h.ZMinMkm;
  g.ZMaxMkm = h.ZMaxMkm;
  g.WpzX = h.WpzX;
  // Milling keeps no cell in the header: its grids are laid out on the contour cell in force.
  g.CellMkm = h.ContCell16 > 0 ? h.ContCell16 / 16 : ContourStepMkm();
  g.WpzY = h.WpzY;
  // The header does not hold the row range, so it is rebuilt from the table: entries none, 5, 9,
  // none give RowFirst 1 and RowLast 2. Empty rows between the two remain inside the range.
  g.RowFirst = g.RowLast = INT_MAX;
  for (int32_t r = 0; r < g.ny; ++r) {
    if (g.RowY[r] == SG_ROW_NONE) continue;
    if (g.RowFirst == INT_MAX) g.RowFirst = r;
    g.RowLast = r;
  }
  return g.RowFirst != INT_MAX;
}

// Leaves the file mapped when it refuses after MapFile has succeeded; the caller has to close the
// grid.
TOpenResult OpenChecked(int IsApply) {
  TScanGrid& g = gScanGrid;
  const bool mill = XOptions.Mode == MD_MILL;
  const int fd = TScanGrid::OpenLocked(g.Path, false);
  if (fd < 0) return Refuse(0);
  int err = 0;
  if (!g.MapFile(fd, err)) return Refuse(err);
  // A reference into the mapping, valid only while the file stays mapped.
  const TScanGridHeader& h = *g.Hdr;
  if (h.Version != SG_VERSION) return Refuse(kMsgWrongVersion);
  if (h.ModeMask != GetScanGridMode()) return Refuse(kMsgModeChanged, true);
  // Paths on this system differ by case: the toolpath's path is compared exactly.
  if (mill && !IsApply &&
      std::string(h.PathName, strnlen(h.PathName, sizeof h.PathName)) != gToolpath.FilePath)
    return Refuse(0);
  // Unscanned points do not stop the opening: the code is kept and returned with Ok 1 as a
  // warning.
  int code = h.NPointsScanned < h.NScanPoints ? kMsgNotAllScanned : 0;
  if ((h.ModeMask & SGM_ENGRAVE) && h.PScanDzMaxFrame < 0) return Refuse(kMsgNoPrescanVars);
  if (mill) {
    // IsApply waives the path, line count and rectangle tests, but version, mode and step lengths
    // must match regardless.
    if (!IsApply && (h.NCheck != gToolpath.LineCount || !MillRectFits(h)))
      return Refuse(kMsgToolpathChanged, true);
    std::copy(h.Rect, h.Rect + 4, g.Rect);
  } else if (!IsApply) {
    const TOpenResult r = CheckEngraveHeader(g, h);
    if (!r.Ok) return r;
  } else {
    g.StartX = h.StartX;
    g.StartY = h.StartY;
    std::copy(h.Rect, h.Rect + 4, g.Rect);
  }
  // The points' X positions are stored in motor steps, so with other step lengths they would mean
  // other places on the workpiece.
  if (h.StepLenX != GetAxisStepLen(0) || h.StepLenY != GetAxisStepLen(1) ||
      h.StepLenZ != GetAxisStepLen(2))
    return Refuse(kMsgStepsChanged, true);
  if (!TakeOverHeader(g, h)) return Refuse(code);
  // Runs after TakeOverHeader because the grid's counts, steps and row range come from there.
  if (!g.BuildSurfStrips(err) || !MakeScanTraceForGrid(err)) return Refuse(err);
  if (mill || (IsEngraveMode() && MillViewServices().IsSplitView())) {
    if (!ApplyScanSurfToPath(-1, 0, 0, IsApply)) return Refuse(0);
  }
  return {1, code, false};
}

void Tell(const TOpenResult& r, int IsQuiet) {
  std::string text = LoadStr(r.Code);
  if (r.Code == kMsgNotAllScanned)
    text = FormatF(text.c_str(), gScanGrid.NPointsScanned, gScanGrid.NScanPoints);
  if (IsQuiet) {
    if (IsLogOn()) WorkThreadServices().LogUi(("OpenSgFile()=0: " + text + "\n").c_str());
    return;
  }
  if (r.Ok) ErrorWinStr(text, STR_CAPTION_WARNING);
  else ErrorWinStr(LoadStr(kMsgCantOpen) + text, STR_CAPTION_ERROR);
}

}  // namespace

int OpenSgFile(int IsApply, int IsQuiet) {
  TScanGrid& g = gScanGrid;
  // Returns before the Close below, so a grid that is already open survives a call without milling
  // commands.
  if (XOptions.Mode == MD_MILL && gToolpath.Cmds.Count() == 0) return 0;
  g.Close(false);
  g.IsEngrave = XOptions.Mode == MD_ENGRAVE;
  const TOpenResult r = OpenChecked(IsApply);
  if (!r.Ok) {
    g.Close(false);
    // Set again because Close resets IsEngrave to 0.
    g.IsEngrave = XOptions.Mode == MD_ENGRAVE;
    // The second button is the default, so simply confirming the dialog keeps the file.
    if (r.AskDelete && !IsApply &&
        YesNoDialogId(kAskDelete, STR_CAPTION_WARNING, MB_YESNO | MB_DEFBUTTON2) == IDYES)
      std::remove(g.Path.c_str());
  } else {
    SetSurfaceScanLoaded(true);
  }
  if (r.Code) Tell(r, IsQuiet);
  return r.Ok;
}
