#include "document/psd/workpiece_from_image.h"

#include <unistd.h>

#include "common/files/data_folder.h"
#include "common/files/path_names.h"
#include "document/clipboard/paste_mask.h"
#include "document/doc/kwelt_doc.h"
#include "document/doc/stone_info.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"
#include "document/seams/workpiece_services.h"

namespace {

// The traced contour's file goes beside the document under the document's name (a layout's
// is its layout file), unless a file there is not one of the program's contours; the traced
// one is then no longer needed.
void MoveContourBesideDocument(TStoneInfo& stone) {
  std::string target = gLayers && gLayers->IsLayout ? gLayers->LayoutPath
                                                    : DocumentServices().GetDocPath();
  if (target.empty()) return;
  ReplaceFileExt(target, ".eps");
  if (target == stone.ContourPath) return;
  if (WorkpieceServices().SaveStoneContourFile(target) != CONTOUR_WRITTEN) return;
  unlink(stone.ContourPath.c_str());
  stone.ContourPath = target;
}

}  // namespace

int SetWorkpieceFromImage(const std::string& path) {
  // The contour is made in the layout view, which must come on.
  if (!gDoc || !DocFrameServices().SetLayoutView(true)) return 0;
  std::string picture = path;
  if (picture.empty()) {
    picture = GetCfgDataPath("imgcont.bmp");
    if (!PasteWorkpieceShape(picture)) return 0;
  }
  TStoneInfo& stone = gDoc->Stone;
  const bool made = WorkpieceServices().SetContourFromFile(stone, picture);
  if (made) MoveContourBesideDocument(stone);
  if (path.empty()) unlink(picture.c_str());
  if (gLayers) gLayers->InvalidateLyrFrames(nullptr);
  return made ? 1 : 0;
}
