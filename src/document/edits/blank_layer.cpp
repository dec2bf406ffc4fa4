/*
 * Writes a black picture to a working file and commits it in place of the layer's own; the working
 * file is deleted here when either step fails.
 */
#include "document/edits/blank_layer.h"

#include <string>

#include "document/layers/layer.h"
#include "document/layers/layer_pictures.h"
#include "document/undo/edit_frame.h"
#include "raster/pictures/blank_bmp8.h"

namespace {

// Turns the material's step into millimetres: a CpStep of 800 becomes 0.05 mm.
constexpr double BLANK_UNITS_PER_MM = 16000.0;

}  // namespace

int BlankLayerImage(TLayer& layer) {
  if (!layer.IsUsed() || !layer.IsRaster() || layer.IsRepeat() || !layer.Img.IsMapped()) return 0;
  const std::string picture = EditPictureFile();
  const bool ok = WriteBlankBmp8(picture, layer.Img.Width, layer.Img.Height, 0, false, false,
                                 layer.Material.CpStep / BLANK_UNITS_PER_MM) &&
                  CommitLayerEdit(layer, picture, std::string(), false);
  if (ok) return 1;
  DeleteLyrFile(picture);
  return 0;
}
