/*
 * Copies a layer's state into a fixed-size layer record and packs its material into the byte area
 * inside that record. The record starts from its defaults, then gets the common fields, and after
 * them those of a raster layer or of a vector layer with a path. The material goes through the
 * material's own Write with a callback that appends to the area, and the reader made here hands
 * the same bytes back in the same order.
 */
#include "document/layouts/layout_layer_record.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/files/file_info.h"
#include "common/files/path_names.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "document/layers/view_layer.h"

std::string LayoutName(const std::string& path, bool nameOnly) {
  return nameOnly ? GetFileNameExt(path) : path;
}

TLayoutMaterial PackLayoutMaterial(const TMaterial& material) {
  TLayoutMaterial packed{};
  size_t used = 0;
  // Write drops a vector material's tables: it works on a copy, the layer keeps its own.
  TMaterial copy = material;
  copy.Write([&](const uint8_t* data, size_t size) {
    // Comparing with the space left avoids a sum that could wrap. The area is 2840 bytes, which is
    // the 792-byte record and two 1024-byte tables exactly.
    if (size > packed.size() - used) return false;
    std::memcpy(packed.data() + used, data, size);
    used += size;
    return true;
  });
  return packed;
}

TMaterial::TReader LayoutMaterialReader(const TLayoutLayer& rec) {
  // The position is shared, so copies of the reader continue from one another instead of starting
  // again. A second pass over the material needs a new reader.
  auto used = std::make_shared<size_t>(0);
  return [&rec, used](uint8_t* buffer, size_t size, bool) {
    if (size > rec.Material.size() - *used) return false;
    std::memcpy(buffer, rec.Material.data() + *used, size);
    *used += size;
    return true;
  };
}

void ClearLayoutLayer(TLayoutLayer& rec) {
  rec.ViewScrollX = rec.ViewScrollY = rec.ViewZoom = 0;
  rec.VecPointCount = 0;
  rec.VecBounds = {};
  rec.ListTop = rec.ListCursor = rec.SelFirst = rec.SelLast = 0;
  rec.Camera = ZERO_CAMERA;
  rec.Color = 0;
}

void LyrToLayoutRecord(TLayoutLayer& rec, TLayer& layer, TLayoutStrings* strings, int insertPos,
                       bool nameOnly) {
  // Resetting first leaves the fields that do not apply to this layer at their defaults instead of
  // values from an earlier use of rec.
  rec = TLayoutLayer();
  rec.Flags = layer.Flags;
  rec.Slot = layer.Slot;
  rec.InsertPos = insertPos;
  rec.X = layer.X;
  rec.Y = layer.Y;
  rec.SrcSize = layer.SrcPath.empty() ? -1 : GetFileSize64(layer.SrcPath);
  rec.Material = PackLayoutMaterial(layer.Material);
  if (strings) {
    strings->clear();
    // The picture must come first: GetLyrRecord takes item 0 as the picture and item 1 as the
    // mask.
    strings->push_back({LAYOUT_STR_PICTURE, LayoutName(layer.SrcPath, nameOnly)});
  }
  if (layer.IsRaster()) {
    if (strings && layer.Mask.IsMapped())
      strings->push_back({LAYOUT_STR_MASK, LayoutName(layer.MaskSrcPath, nameOnly)});
    if (layer.IsUsed() && layer.Img.IsMapped()) {
      rec.Width = layer.Img.Width;
      rec.Height = layer.Img.Height;
    }
    rec.SrcOfsX = layer.SrcOfsX;
    rec.SrcOfsY = layer.SrcOfsY;
    rec.MaskOn = layer.MaskState.IsMaskOn;
    rec.MaskInverted = layer.MaskState.MaskMode;
    rec.CellMode = layer.CellMode;
    rec.Contrast = layer.Contrast;
    // The address is compared because a layer object outside the table can carry the same slot
    // number; only the table's own object may trigger the view update. The range test comes before
    // GetLyr uses the slot.
    const bool inTable = gLayers && layer.Slot >= 0 && layer.Slot < MAX_N_LAYERS &&
                         &gLayers->GetLyr(layer.Slot) == &layer;
    // Has to run before the three view fields are copied, or the record would get the view as it
    // was last stored.
    if (inTable && layer.Slot == gLayers->CurSlot) SaveRestoreLyrView(false);
    rec.ViewScrollX = layer.ViewScrollX;
    rec.ViewScrollY = layer.ViewScrollY;
    rec.ViewZoom = layer.ViewZoom;
  }
  if (layer.IsVector() && layer.VecPath) {
    rec.VecPointCount = static_cast<int32_t>(layer.VecPath->points.size());
    rec.VecBounds = {layer.VecX, layer.VecY, layer.VecW, layer.VecH};
    rec.ListTop = layer.VecView.Top;
    rec.ListCursor = layer.VecView.Cursor;
    rec.SelFirst = layer.VecView.SelBegin;
    rec.SelLast = layer.VecView.SelEnd;
    rec.Camera = layer.VecView.Camera;
    rec.Color = layer.Color;
  }
}
