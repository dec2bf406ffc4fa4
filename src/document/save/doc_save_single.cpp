/*
 * Saves the base layer of the current slot to its own file, then the stone contour if the
 * workpiece has one, then the entry in the recent documents. A failure at any of these steps
 * returns 0 before EndSave, so PathName keeps its old value.
 */
#include <string>

#include "common/config/recent_docs.h"
#include "common/files/path_names.h"
#include "common/frame/state_queries.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/layouts/layout_writer.h"
#include "document/layouts/recent_layouts.h"
#include "document/save/save_name.h"
#include "document/seams/toolpath_services.h"
#include "document/seams/workpiece_services.h"
#include "document/vectors/layer_gcode.h"
#include "document/work_layers/layer_work_prep.h"

int CKweltDoc::SaveSingle(const std::string& path, bool saveAs) {
  TLayers& t = *gLayers;
  if (!t.HasLayers()) return 0;
  TLayer& l = t.GetLyr(GetBaseLyr(t.CurSlot));
  if (!l.IsUsed()) return 0;

  std::string name = path.empty() ? l.SrcPath : path;
  bool ask = saveAs || AskName;
  bool tempFile = false;
  if (IsUntitledName(l.SrcPath)) {
    tempFile = TempLayoutFile.Set(l.SrcPath);
    ask = true;
    AskName = 1;
  }
  // Copied before the layer is written, because the rename check below needs the name from before
  // the save.
  const std::string oldName = l.SrcPath;
  const bool vector = l.IsVector();
  auto fail = [&] {
    if (tempFile) TempLayoutFile.Clear();
    return 0;
  };
  if (ask && !AskSaveFileName(vector ? SAVE_VECTOR : SAVE_PICTURE, name)) return fail();
  if (!l.SaveToFile(name)) return fail();
  if (Stone.Shape == STONE_CONTOUR &&
      WorkpieceServices().SaveStoneContourFile(Stone.ContourPath) == CONTOUR_FAILED)
    return fail();
  TLayoutContext context;
  FillLayoutStone(Stone, context);
  if (!SaveLayoutToSlot(gRecentDocs, name, false, &context)) return fail();

  // Saving a.kvx as b.kvx after a question enters here; saving under the same name leaves the
  // G-code file alone.
  if (vector && ask && name != oldName) {
    // The G-code file is named after the vector file: the new name gets its own.
    if (!IsStone()) {
      ToolpathServices().ResetToolpath();
      OpenLyrGFile(l, 0, nullptr, nullptr);
    }
    DeleteVecGFile(oldName);
  }
  AskName = 0;
  KeepSavedState();
  // The untitled file goes only after every write succeeded, so a cancelled or failed save does
  // not delete it.
  if (tempFile) TempLayoutFile.Delete();
  EndSave(name);
  return 1;
}
