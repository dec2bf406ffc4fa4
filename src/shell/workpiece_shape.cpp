#include "shell/workpiece_shape.h"

#include <cerrno>

#include "common/files/path_names.h"
#include "common/frame/main_frame.h"
#include "common/frame/panel_rules.h"
#include "common/frame/write_failure.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/layout_view_rule.h"
#include "document/seams/panel_services.h"
#include "document/seams/pict_contour_services.h"
#include "trace/workpiece/contour_save.h"
#include "trace/workpiece/stone_contour.h"
#include "views/selection/selection.h"
#include "views/selection/selection_rules.h"

namespace {

// The view's update code for a workpiece of a new shape or size.
constexpr int REDRAW_STONE_SHAPE = 0x20;
// The Workpiece panel's zero-point values.
constexpr uint32_t PANEL_ZERO_POINT_VALUES = 0x1C0;

bool IsWorkpieceLayout() { return IsEngraveMode() && IsPictureOutlineMode(); }

}  // namespace

void SetStoneShape(TStoneInfo& stone, int32_t kind, const std::string& fileName, bool force) {
  if (!gDoc) return;
  std::vector<Txy>& contour = gDoc->StoneContour;
  // The crossing check works on copies of the outline handed to it, so the outline can be
  // replaced while a pass runs; the pass is begun again once the shape has changed.
  if (contour.size() < 3 || force) {
    contour.clear();
    std::string name = fileName;
    if (BuildStoneContour(contour, kind, name, stone.Width, stone.Height)) {
      if (kind == STONE_CONTOUR) stone.ContourPath = name;
    } else {
      // A workpiece always has an outline: the rectangle of the size it had.
      stone.ContourPath.clear();
      kind = STONE_RECT;
      BuildStoneContour(contour, kind, name, stone.Width, stone.Height);
    }
  }
  stone.Shape = kind;
  OnStoneShapeChanged();
}

void OnStoneShapeChanged() {
  if (gSelection.Layer == SEL_WORK_UNITS && !IsRectEmpty(gSelection.Rect)) {
    ClipSelRect(gSelection.Rect, -1, false, true);
    PanelServices().UpdateToolDlgs(PANEL_WORK_REGION, PANEL_ALL);
  }
  if (IsWorkpieceLayout()) {
    if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_STONE_SHAPE);
    PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  }
  PanelServices().UpdateToolDlgs(ALL_PANELS, PANEL_ALL);
}

void ResetStoneShapeParams(TStoneInfo& stone, int32_t kind, bool refresh) {
  if (kind == STONE_RECT || kind == STONE_CONTOUR) {
    stone.ZeroKind = ZP_LT;
  } else if (kind == STONE_ELLIPSE) {
    stone.ZeroKind = ZP_CT;
  } else {
    return;
  }
  stone.ZeroX = stone.ZeroY = 0;
  if (refresh && IsWorkpieceLayout()) {
    if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PLAIN);
    PanelServices().UpdateToolDlgs(PANEL_STONE, PANEL_ZERO_POINT_VALUES);
  }
}

int TWorkpieceServices::SaveStoneContourFile(const std::string& path) {
  if (!gDoc || gDoc->StoneContour.size() < 3) return CONTOUR_NOT_HELD;
  std::string name = path;
  // The contour goes where the document keeps it; a file of that name that this program did
  // not write (a drawing the user made, say) is never replaced, and stays the contour.
  switch (::SaveStoneContourFile(gDoc->StoneContour, name, GetFileExt(path) == ".dxf",
                                 TContourOverwrite::OwnOnly)) {
    case TContourSave::Written: return CONTOUR_WRITTEN;
    case TContourSave::Kept: return CONTOUR_NOT_HELD;
    case TContourSave::Failed: break;
  }
  ReportWriteFailure(name, errno);
  return CONTOUR_FAILED;
}

void TWorkpieceServices::SetStoneShape(TStoneInfo& stone, bool force) {
  ::SetStoneShape(stone, stone.Shape, stone.ContourPath, force);
}

bool TWorkpieceServices::SetContourFromFile(TStoneInfo& stone, const std::string& file) {
  ::SetStoneShape(stone, STONE_CONTOUR, file, true);
  ResetStoneShapeParams(stone, STONE_CONTOUR, true);
  return stone.Shape == STONE_CONTOUR;
}
