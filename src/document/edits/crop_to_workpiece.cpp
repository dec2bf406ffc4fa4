#include "document/edits/crop_to_workpiece.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/doc/kwelt_doc.h"
#include "document/edits/crop_vec_layer.h"
#include "document/edits/image_op_frame.h"
#include "document/edits/layer_edit_steps.h"
#include "document/edits/layer_region_pixels.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"
#include "document/seams/path_clip_services.h"
#include "document/seams/picture_dlg_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/workpiece_services.h"
#include "document/undo/edit_frame.h"

namespace {

constexpr int STR_CROP_PROCESSING_LAYER = 199;
// The drawings are cut to the outline of a map of 0.25 mm cells.
constexpr int DRAWING_MAP_CELL = 4000;
// The edge must stay more than 5 mm below half the workpiece's shorter side.
constexpr int EDGE_ROOM_MKM = 5000;
constexpr int WP_UNITS_PER_MKM = 16;

// The workpiece maps of one command: the pictures' map of the cell size asked for last, built
// again when a layer of another step asks, and the outline of the drawings' map, traced once.
// Each map's file goes with it.
class TWorkpieceMaps {
 public:
  TWorkpieceMaps(const TStoneInfo& stone, const std::vector<Txy>& contour, int edgeMkm)
      : Width(stone.Width), Height(stone.Height), Contour(contour), EdgeMkm(edgeMkm) {}

  // The workpiece's size, 1/16000 mm.
  const int64_t Width, Height;

  const IWorkpieceMap* ForPictures(int64_t cell) {
    if (PictureMap && cell == PictureCell) return PictureMap.get();
    // Both maps of pictures share one working file: the old one goes first.
    PictureMap.reset();
    PictureCell = cell;
    if (cell <= 0 || cell > INT32_MAX) return nullptr;
    PictureMap = Make(static_cast<int>(cell), "imgcw.kwv");
    return PictureMap.get();
  }

  // The outline of what the drawings keep, in micrometres on the workpiece: traced once on a
  // map of its own; null when no map can be made or nothing of the workpiece is kept.
  const std::vector<Txy>* ForDrawings() {
    if (!DrawingOutlineTried) {
      DrawingOutlineTried = true;
      if (std::unique_ptr<IWorkpieceMap> map = Make(DRAWING_MAP_CELL, "imgcw_a.kwv"))
        DrawingOutline = map->TakeOutline();
    }
    return DrawingOutline.size() >= 3 ? &DrawingOutline : nullptr;
  }

 private:
  std::unique_ptr<IWorkpieceMap> Make(int cell, const char* file) const {
    return TraceServices().MakeWorkpieceMap(cell, EdgeMkm, file, Width, Height, Contour);
  }

  const std::vector<Txy>& Contour;
  int EdgeMkm;
  std::unique_ptr<IWorkpieceMap> PictureMap;
  int64_t PictureCell = 0;
  std::vector<Txy> DrawingOutline;
  bool DrawingOutlineTried = false;
};

bool IsEdgeTooWide(const TStoneInfo& stone, int edgeMkm) {
  return edgeMkm >= std::min(stone.Width, stone.Height) / WP_UNITS_PER_MKM / 2 - EDGE_ROOM_MKM;
}

// "Processing layer n / N" for the layer's place in the image frame.
void ShowLayerProgress(const TLayer& l) {
  const TLayers& t = *gLayers;
  int n = 0;
  while (n < t.FrameCount && t.FrameSlots[static_cast<size_t>(n)] != l.Slot) ++n;
  Ui().SetStatusText(FormatF(LoadStr(STR_CROP_PROCESSING_LAYER).c_str(), n + 1, t.FrameCount));
}

// One member blacked out beyond the kept part of its map, a drawing cut to its outline.
bool CropMemberToWorkpiece(TLayer& l, TWorkpieceMaps& maps, bool* cancel) {
  ShowLayerProgress(l);
  if (l.IsVector()) {
    const std::vector<Txy>* outline = maps.ForDrawings();
    if (!outline) return false;
    TVecPath clipped;
    const int clip = PathClipServices().ClipVecPathToContour(l, *outline, maps.Width,
                                                             maps.Height, clipped);
    return CropVecLayer(l, clip, clipped, false) != 0;
  }
  if (!l.IsRaster()) return true;
  const int64_t cell = GetLyrPixelPitch(l);
  const IWorkpieceMap* map = maps.ForPictures(cell);
  if (!map) return false;
  // Rounded down, so that a layer reaching left of or above the workpiece meets the cells it
  // really lies on.
  const int64_t mx = FloorDiv(l.X, cell), my = FloorDiv(l.Y, cell);
  const TByteMapView view = map->View();
  const auto mask = [&](const std::string& path, const TImgBuf& source, bool* c) {
    return WriteWorkpieceMaskedFile(path, source, view, mx, my, c);
  };
  return EditLayerPicture(l, mask, cancel, nullptr);
}

}  // namespace

int CropToWorkpiece() {
  if (!gLayers) return 0;
  TLayers& t = *gLayers;
  t.SetImgFrameLyrs();
  if (t.FrameCount <= 0) return 1;
  if (!CheckLyrsUnlocked(0, false)) return 0;
  if (!IsPictureOutlineMode() || !gDoc) return 0;
  if (PictureDlgServices().AskCropEdge() != PICTURE_DLG_OK) return 0;
  if (gDoc->StoneContour.size() < 3) WorkpieceServices().SetStoneShape(gDoc->Stone, false);
  const TStoneInfo stone = gDoc->Stone;
  const int edgeMkm = XOptions.ImgCropWpEdgeMkm;
  if (IsEdgeTooWide(stone, edgeMkm)) return 0;
  if (!BeginUndoableOp(OP_TRANSFORM_IMAGE)) return 0;
  bool ok = false;
  {
    TWorkpieceMaps maps(stone, gDoc->StoneContour, edgeMkm);
    bool cancel = false;
    ok = EditImageFrameMembers(
        [&](TLayer& l) { return CropMemberToWorkpiece(l, maps, &cancel); });
  }
  t.SetImgFrameLyrs();
  PlaceImgFrame(t.FrameX, t.FrameY);
  EndEditMode(ok);
  return ok ? 1 : 0;
}
