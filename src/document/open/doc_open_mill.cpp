#include "document/open/doc_open_mill.h"

#include "common/config/recent_docs.h"
#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "document/layers/layer_table.h"
#include "document/layouts/layout_file.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/vec_import_services.h"
#include "document/seams/view_services.h"
#include "document/seams/work_state_services.h"

namespace {

// The working layout's mill record holds for the loaded toolpath: the same file, length and
// line count, with its listing position and selection inside the toolpath.
bool MillRecordHolds(const TLayoutMill& m, const std::string& file, const std::string& path,
                     int count) {
  const auto inside = [count](int v, int low) { return v >= low && v <= count - 1; };
  return SameRecentPath(file, path) && m.FileLength == GetFileSize64(path) &&
         m.LineCount == count && inside(m.ListTop, 0) && inside(m.ListCursor, 0) &&
         inside(m.SelFirst, -1) && inside(m.SelLast, -1) && m.SelFirst <= m.SelLast;
}

// The listing, the selection and the 3D camera as the working layout kept them. Without them
// the 3D view takes its first view, fitted to the whole toolpath along the oblique preset, as
// a camera at a fixed distance fits only toolpaths of one size.
void RestoreMillView(const std::string& path) {
  IToolpathServices& tp = ToolpathServices();
  IMillViewServices& mv = MillViewServices();
  TLayoutFile work;
  TLayoutMill mill;
  std::string file;
  const bool kept = work.OpenRecentFor(path, gRecentDocs) && work.GetMillRecord(mill, file) &&
                    MillRecordHolds(mill, file, path, tp.GetToolpathLineCount());
  if (kept) {
    tp.SetToolpathSelRange(mill.SelFirst, mill.SelLast);
    mv.ScrollListingTo(mill.ListTop, mill.ListCursor);
  }
  if (mv.Has3DView()) mv.ResetView3D(kept ? &mill.Camera : nullptr);
}

}  // namespace

void OpenMillFile(std::string& path, TOpenState& state) {
  IToolpathServices& tp = ToolpathServices();
  if (GetFileExt(path) == ".dxf") {
    std::string gcode = path;
    ReplaceFileExt(gcode, ".tap");
    state.File.reset();
    // The conversion loads the program it wrote as the toolpath: it is not read twice.
    if (VecImportServices().ConvertDxfToGCode(path, gcode) != 0) {
      state.Quiet = true;
      return;
    }
    path = gcode;
  } else {
    int errorId = 0;
    if (tp.OpenMillToolpath(path, errorId) != 0) {
      state.FailWith(errorId);
      return;
    }
  }
  gLayers->ModifiedMask &= ~ALL_LAYERS_MASK;
  gLayers->SaveMask &= ~ALL_LAYERS_MASK;
  MillViewServices().RefreshListing(tp.GetToolpathLineCount());
  ViewServices().UpdateSizeText();
  WorkStateServices().LoadWorkState(path);
  RestoreMillView(path);
}
