#include <cerrno>
#include <set>
#include <string>

#include "common/config/recent_docs.h"
#include "common/files/path_names.h"
#include "common/frame/write_failure.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_table.h"
#include "document/layouts/layout_writer.h"
#include "document/layouts/recent_layouts.h"
#include "document/save/save_name.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/workpiece_services.h"
#include "document/vectors/layer_gcode.h"

namespace {

constexpr int MSG_LAYOUT_WRITE = 277;

// The member file of the layer beside the layout; a name an earlier layer of this save took
// gets a number, so that two layers of one name never share a file.
std::string MemberFileName(const TLayer& layer, const std::string& layoutPath,
                           std::set<std::string>& taken) {
  std::string name;
  if (!MakeNameFromPath(layer.SrcPath, name)) name = layer.Name;
  const uint32_t kind = layer.IsVector() ? LF_VECTOR : LF_RASTER;
  std::string path;
  MakeLyrFileName(layoutPath, name, path, kind);
  for (int n = 2; taken.count(path) != 0; ++n)
    MakeLyrFileName(layoutPath, name + "-" + std::to_string(n), path, kind);
  taken.insert(path);
  return path;
}

}  // namespace

int CKweltDoc::SaveLayout(const std::string& path, bool saveAs, bool asLayout) {
  TLayers& t = *gLayers;
  std::string name = path.empty() ? t.LayoutPath : path;
  bool tempFile = false;
  if (asLayout) {
    if (!DocFrameServices().SetLayoutView(true)) return 0;
  } else if (IsUntitledName(t.LayoutPath)) {
    TempLayoutFile.Set(t.LayoutPath);
    tempFile = true;
    AskName = 1;
  }
  if ((saveAs || tempFile || AskName) && !AskSaveFileName(SAVE_LAYOUT, name)) return 0;

  const std::string oldPath = t.LayoutPath;
  t.LayoutPath = name;
  const bool writeAll = saveAs || tempFile || asLayout;
  const bool besideLayout = writeAll || AskName;
  if (t.HasLayers()) {
    if (TLayer* cur = t.GetLyrAt(-1)) cur->SaveVecView(0);
    std::set<std::string> taken;
    for (int pos = 0; pos < t.Count; ++pos) {
      TLayer& l = t.GetLyr(t.Order[static_cast<size_t>(pos)]);
      const uint32_t bit = 1u << l.Slot;
      if (!l.IsUsed() || (!(t.SaveMask & bit) && !writeAll)) continue;
      if (l.Flags & (LF_REPEAT | LF_PLACEHOLDER)) {
        l.IsNew = 0;
        continue;
      }
      // A layer is written back to its own file only when that file is its member file of
      // this layout; a picture from elsewhere is the user's and gets a member file instead.
      std::string target = MemberFileName(l, name, taken);
      if (!besideLayout && l.SrcPath == target) {
        target = l.SrcPath;
      } else if (l.IsVector()) {
        DeleteVecGFile(target);
      }
      if (!l.SaveToFile(target)) {
        t.LayoutPath = oldPath;
        TempLayoutFile.Clear();
        return 0;
      }
      t.ModifiedMask &= ~bit;
      t.SaveMask &= ~bit;
      l.IsNew = 0;
    }
  }

  if (Stone.Shape == STONE_CONTOUR) {
    std::string eps = name;
    ReplaceFileExt(eps, "eps");
    if (WorkpieceServices().SaveStoneContourFile(eps) == CONTOUR_WRITTEN) Stone.ContourPath = eps;
  }
  TLayoutContext context;
  FillLayoutStone(Stone, context);
  // The layout is written before the recent list names it, so that a failed write leaves the
  // list, the document's name and the old file as they were.
  if (!WriteLayoutFile(name, context)) {
    ReportWriteFailure(name, errno, MSG_LAYOUT_WRITE);
    t.LayoutPath = oldPath;
    TempLayoutFile.Clear();
    return 0;
  }
  SaveLayoutToSlot(gRecentDocs, name, true, nullptr);
  AskName = 0;
  if (tempFile && TempLayoutFile.Get() != name) TempLayoutFile.Delete();
  EndSave(name);
  return 1;
}
