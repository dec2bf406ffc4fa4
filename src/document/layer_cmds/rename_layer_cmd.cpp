// "Rename layer...": a layer takes a new name and, in the layout, a member file of that name.

#include <string>

#include "common/frame/ui_services.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/layers_panel_services.h"
#include "document/undo/undo_record.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/layer_gcode.h"

namespace {

// The layer's picture or drawing written to the new file.
bool CopySource(const TLayer& l, const std::string& path) {
  if (l.IsVector()) return l.VecPath && SaveVecPath(l.VecPath.get(), path) != 0;
  return CopyLyrFile(l.ImgPath, path);
}

}  // namespace

void RenameLyr(int slot) {
  if (!CanRunLyrCmd()) return;
  TLayers& t = *gLayers;
  if (slot == -1) slot = t.CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return;
  TLayer* l = &t.GetLyr(slot);
  if (!l->IsUsed() || (l->Flags & LF_PLACEHOLDER)) return;
  // A pass shares its base's name and file, so the base is renamed and the passes follow below.
  if (l->IsRepeat() && l->BaseSlot >= 0) l = &t.GetLyr(l->BaseSlot);
  std::string name = l->Name;
  if (DocFrameServices().AskLayerName(name) != IDOK) return;

  std::string path = l->SrcPath;
  MakeLyrFileName(t.LayoutPath, name, path, l->Flags & (LF_RASTER | LF_VECTOR));
  // The undo record is emptied and no new step is begun, so a rename cannot be undone. This
  // happens even if the copying below fails.
  gUndo.Clear();
  if (l->IsVector()) {
    // The G-code files of both the old and the new path go, so none is left that belongs to
    // another drawing.
    DeleteVecGFile(l->SrcPath);
    DeleteVecGFile(path);
  }
  // When the copy fails, the layer still has its old name and file.
  if (!CopySource(*l, path)) return;
  if (l->SaveToFile(path)) {
    // The search starts at -1 and goes on from each pass found. It runs after the save, so the
    // passes take the name and path the base holds by then.
    for (TLayer* pass = FindRepeatPass(l->Slot, -1); pass;
         pass = FindRepeatPass(l->Slot, pass->Slot)) {
      pass->Name = l->Name;
      pass->SrcPath = l->SrcPath;
      pass->ShareBaseMask(*l);
    }
    MarkLayoutChanged();
  } else {
    // The layer was not moved to the new file, so the copy is removed.
    DeleteLyrFile(path);
  }
  LayersPanelServices().RepaintLyrRow(-1);
}
