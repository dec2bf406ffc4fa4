// "Duplicate layer...": a copy of the current layer's file under a new name, added after it.

#include <memory>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_add.h"
#include "document/layers/layer_file_names.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_marks.h"
#include "document/seams/doc_frame_services.h"
#include "document/vectors/kvx_file.h"
#include "raster/pictures/img_file.h"

namespace {

constexpr int MSG_NEW_LAYER_ERROR = 335;  // "Error creating new layer"
constexpr int MSG_CANT_CREATE = 906;      // "Can't create image file"
constexpr int CAPTION_LAYER_IMAGE_ERROR = 810;

// The source's picture (and its open mask) or drawing written to the new file; the mask's new
// name, empty without a mask.
bool CopyLyrFiles(const TLayer& source, const std::string& path, std::string& maskPath) {
  // Cleared first, so a vector layer or a picture without an open mask hands back an empty name.
  maskPath.clear();
  if (source.IsVector()) return source.VecPath && SaveVecPath(source.VecPath.get(), path) != 0;
  if (!CopyLyrFile(source.ImgPath, path)) return false;
  if (!source.Mask.IsMapped()) return true;
  MakeMaskFileName(maskPath, path);
  // The combined method keeps its mask in a file of its own, so the material's method decides
  // which one is copied.
  const bool cells = source.Material.MtMode == MT_COMBINED;
  if (CopyLyrFile(cells ? source.CellMaskPath : source.MaskPath, maskPath)) return true;
  // A picture without its mask would be a different layer, so the picture copy is removed again
  // and the whole copy counts as failed.
  DeleteLyrFile(path);
  maskPath.clear();
  return false;
}

}  // namespace

void DuplicateLyr() {
  if (!CanRunLyrCmd()) return;
  TLayers& t = *gLayers;
  if (t.Count >= MAX_N_LAYERS) {
    ShowMaxLyrsMsg();
    return;
  }
  if (t.IsTransform || !t.HasLayers()) return;
  if (!t.IsLayout && !t.MakeLayout({})) return;
  TLayer* source = t.GetLyrAt(-1);
  // A pass stands for its base, so the copy is made from the base and becomes a layer of its own.
  if (source && source->IsRepeat() && source->BaseSlot >= 0)
    source = &t.GetLyr(source->BaseSlot);
  if (!source || !source->IsUsed()) {
    ErrorWinId(MSG_NEW_LAYER_ERROR, CAPTION_LAYER_IMAGE_ERROR);
    return;
  }
  std::string name = source->Name;
  // Cancelling ends here before any file is written, though a layout made above remains.
  if (DocFrameServices().AskLayerName(name) != IDOK) return;
  std::string path = source->SrcPath;
  // The path goes in as the source's and is used from here on as the new file's; the kind flags
  // tell whether it names a picture or a drawing.
  MakeLyrFileName(t.LayoutPath, name, path, source->Flags & (LF_RASTER | LF_VECTOR));
  std::string maskPath;
  if (!CopyLyrFiles(*source, path, maskPath)) {
    ErrorWinId(MSG_CANT_CREATE, CAPTION_LAYER_IMAGE_ERROR);
    return;
  }
  // The copy is opened from disk before the table is touched, so a file that cannot be read back
  // adds no layer.
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, false);
  if (!file) {
    ErrorWinId(MSG_CANT_CREATE, CAPTION_LAYER_IMAGE_ERROR);
    return;
  }
  const uint32_t flags = source->IsVector() ? ADD_LYR_VECTOR : 0;
  // The source goes along with the add, and the layout is marked changed only when a slot was
  // really given.
  if (t.AddLyrFromFile(flags, file, path, maskPath, source) >= 0) MarkLayoutChanged();
  file.reset();
}
