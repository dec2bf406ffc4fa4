/*
 * Joins the selected layers into the current one, by way of a file in both cases. Raster layers
 * are drawn onto a canvas that is committed as the new picture; vector layers are written as one
 * path file and read back as one drawing. MergeLyrs checks the selection, opens the undo step and
 * picks the branch. The other layers are removed only after the merge has succeeded, so a failure
 * has just the current layer to restore.
 */
#include "document/edits/layer_merge.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/le_bytes.h"
#include "common/frame/message_boxes.h"
#include "common/math/rounding.h"
#include "common/texts/caption_ids.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/layout_view_rule.h"
#include "document/layers/undo_slot.h"
#include "document/previews/gray_rect.h"
#include "document/seams/view_services.h"
#include "document/undo/edit_frame.h"
#include "document/undo/undo_record.h"
#include "document/vectors/kvx_file.h"
#include "document/vectors/vec_layer_change.h"
#include "raster/pictures/bmp8_header.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "common/files/regular_file.h"

namespace {

constexpr int OP_MERGE = 33268;
constexpr int MSG_RASTER_AND_VECTOR = 657;
constexpr int MSG_REPEAT_PASS = 663;
constexpr int MSG_MERGE_PROCESSING_ERROR = 739;
// Resolution fields of the info header, pixels per metre, after the 14-byte file header.
constexpr uint64_t RESOLUTION_OFFSET = BMP_FILE_HEADER_SIZE + 24;
constexpr double UNITS_PER_MM = 16000.0;

// One bit for each position that holds a layer. The case of 32 is apart because shifting a 32-bit
// value by 32 is undefined.
uint32_t PositionsInUse(const TLayers& t) {
  return t.Count >= 32 ? ALL_LAYERS_MASK : ((1u << t.Count) - 1) & ALL_LAYERS_MASK;
}

// The extent on the workpiece, pixels times step, multiplied in 64 bits so that large pictures
// with coarse steps don't overflow.
int64_t PictureWidth(const TLayer& l) { return int64_t{l.Img.Width} * l.Material.CpStep; }
int64_t PictureHeight(const TLayer& l) { return int64_t{l.Img.Height} * l.Material.CpStep; }

// The blank canvas, filled with 0, in the merge file; mapped into the buffer.
bool MakeCanvas(TImgBuf& canvas, const std::string& path, int w, int h, int step) {
  std::unique_ptr<TImgFile> file = TImgFile::Create(path);
  if (!file || !WriteBmpHeader8(*file, w, h, nullptr)) return false;
  // The step is turned into millimetres first: a step of 250 is 0.015625 mm, which gives 64000
  // pixels per metre.
  const uint32_t perMetre = static_cast<uint32_t>(1000.0 / (step / UNITS_PER_MM));
  uint8_t resolution[8];
  PutLe32(resolution, perMetre);
  PutLe32(resolution + 4, perMetre);
  if (!file->Seek(RESOLUTION_OFFSET) || !file->Write(resolution, sizeof resolution)) return false;
  // The length is counted from the row stride, which includes the row padding, and not from the
  // width.
  if (!file->SetLength(BMP8_HEADER_SIZE + uint64_t{static_cast<uint32_t>(Bmp8Stride(w))} *
                                              static_cast<uint32_t>(h)))
    return false;
  // Closes the file before it is mapped again by its path.
  file.reset();
  return MapLyrFile(canvas, path);
}

// Results of the two merges: done, failed (its message still to show), or failed while
// committing the edit, whose message was shown.
enum TMergeResult { MERGED, MERGE_FAILED, COMMIT_FAILED };

// Finds the rectangle around all the layers, draws each of them into a canvas of that size in the
// current layer's step, and commits the canvas as the current layer's picture. Layers with a
// different step are scaled to fit.
TMergeResult MergeRaster(TLayer& cur, const std::vector<int>& slots) {
  TLayers& t = *gLayers;
  const int64_t step = cur.Material.CpStep;
  if (step <= 0) return MERGE_FAILED;
  int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  for (int s : slots) {
    const TLayer& l = t.GetLyr(s);
    // One layer without pixels or a step fails the whole merge, before any file is made.
    if (!l.Img.Pixels || l.Material.CpStep <= 0) return MERGE_FAILED;
    left = std::min<int64_t>(left, l.X);
    top = std::min<int64_t>(top, l.Y);
    right = std::max(right, l.X + PictureWidth(l));
    bottom = std::max(bottom, l.Y + PictureHeight(l));
  }
  // Rounded up, so that a partly covered last cell still belongs to the canvas: an extent of 1050
  // with step 100 gives 11 cells.
  const int64_t w = (right - left + step - 1) / step, h = (bottom - top + step - 1) / step;
  // A canvas the program could not open as a picture is refused before anything is written.
  if (w <= 0 || h <= 0 || w > BMP_MAX_SIDE || h > BMP_MAX_SIDE) return MERGE_FAILED;
  const std::string path = EditPictureFile();
  {
    // The inner block ends the canvas's life before the commit uses the same file.
    TImgBuf canvas;
    if (!MakeCanvas(canvas, path, static_cast<int>(w), static_cast<int>(h), static_cast<int>(step))) {
      DeleteLyrFile(path);
      return MERGE_FAILED;
    }
    for (int s : slots) {
      const TLayer& l = t.GetLyr(s);
      // A layer with step 200 on a canvas of step 100 has k = 2, so its 50 pixels fill 100 cells.
      const double k = static_cast<double>(l.Material.CpStep) / static_cast<double>(step);
      const int sw = RoundToInt(l.Img.Width * k), sh = RoundToInt(l.Img.Height * k);
      const int64_t col = (l.X - left) / step;
      // Rows are counted from the bottom edge, as the bitmap stores them. With bottom 1000, step
      // 100 and a layer at Y 200 that is 3 rows high, the row is (1000 - 300 - 200) / 100 = 5.
      const int64_t row = (bottom - sh * step - l.Y) / step;
      ScaleGrayRect(l.Img.Pixels, l.Img.Width, l.Img.Height, sw, sh, canvas.Pixels,
                    static_cast<int>(w), static_cast<int>(h), static_cast<int>(col),
                    static_cast<int>(row), true, true);
    }
  }
  if (!CommitLayerEdit(cur, path, std::string(), false)) {
    DeleteLyrFile(path);
    return COMMIT_FAILED;
  }
  // The new picture begins at the common corner, which may lie left of or above the old place. A
  // failed commit has returned by now with the place untouched.
  cur.X = ClampToInt(left);
  cur.Y = ClampToInt(top);
  return MERGED;
}

bool WriteMergedFile(const std::string& path, const TPointF& origin, const std::vector<int>& slots,
                     int32_t total) {
  std::FILE* f = CreateRegularFileStream(path, "wb");
  if (!f) return false;
  uint8_t count[4];
  PutLe32(count, total);
  // The count is followed by the points of all layers and then by the types of all layers. Both
  // passes take the slots in the same order, so the nth type belongs to the nth point.
  bool ok = std::fwrite(count, 1, 4, f) == 4 && WriteMergedVecPart(&origin, f, slots) &&
            WriteMergedVecPart(nullptr, f, slots);
  // The stream is closed even after a failed write, and its result counts because buffered data
  // may fail only then.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool ReadMergedFile(const std::string& path, std::shared_ptr<TVecPath>& merged) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return false;
  const bool ok = ReadVecPath(merged, fd) != 0;
  close(fd);
  return ok && merged;
}

// Joins the drawings in the current layer's own coordinates, then moves the layer by as much as
// the joined bounds differ from its old ones, so that the lines stay in place on the workpiece.
TMergeResult MergeVector(TLayer& cur, const std::vector<int>& slots) {
  TLayers& t = *gLayers;
  int64_t total = 0;
  for (int s : slots) {
    const TLayer& l = t.GetLyr(s);
    // The same limit as in WriteMergedVecPart: a path of one point or none is neither counted nor
    // written, so the count fits the data. The sum is 64-bit and checked against the 32-bit field
    // below.
    if (l.VecPath && l.VecPath->points.size() > 1) total += static_cast<int64_t>(l.VecPath->points.size());
  }
  if (total > INT32_MAX) return MERGE_FAILED;
  // Positions have 16 units to one drawing unit. With X 1600 and VecX 10 the origin is 90. Another
  // layer with X 3200 and VecX 5 is then moved by 200 - 5 - 90 = 105, and the current layer by 0.
  const TPointF origin{static_cast<float>(cur.X * 0.0625 - cur.VecX),
                       static_cast<float>(cur.Y * 0.0625 - cur.VecY)};
  const std::string path = EditPictureFile();
  std::shared_ptr<TVecPath> merged;
  const bool ok = WriteMergedFile(path, origin, slots, static_cast<int32_t>(total)) &&
                  ReadMergedFile(path, merged);
  // The file only carries the joined path across, so it goes whether or not reading it succeeded.
  DeleteLyrFile(path);
  if (!ok) return MERGE_FAILED;
  // An empty path gives undo something to store when the current layer had no drawing.
  const TVecPath none;
  if (!SaveVecLyrSnapshot(cur.VecPath ? cur.VecPath.get() : &none,
                          GetUndoSlot(cur.Slot).UndoImgPath, UndoScratchFile()))
    return MERGE_FAILED;
  const TRectF b = GetVecPathBounds(*merged);
  // Measured while VecX still belongs to the old drawing: bounds starting at 2 instead of 10 give
  // 16 * (2 - 10) = -128, so X goes from 1600 to 1472.
  const int64_t dx = RoundToInt(16.0 * (static_cast<double>(b.x) - cur.VecX));
  const int64_t dy = RoundToInt(16.0 * (static_cast<double>(b.y) - cur.VecY));
  if (!CommitLayerEdit(cur, std::string(), std::string(), false)) return COMMIT_FAILED;
  cur.X = ClampToInt(cur.X + dx);
  cur.Y = ClampToInt(cur.Y + dy);
  // Replaced only after the commit has succeeded; OnVecLyrChanged then runs with the new drawing
  // and place already set.
  cur.VecPath = merged;
  OnVecLyrChanged(cur);
  return MERGED;
}

// Every merged layer but the current one and every repeat pass of a merged layer leave the
// table, each kept in the undo record; from the top down, so that undo brings each back at
// the position it had.
void RemoveMerged(const TLayer& cur, const std::vector<int>& slots) {
  TLayers& t = *gLayers;
  std::vector<int> positions;
  for (int pos = 0; pos < t.Count; ++pos) {
    const TLayer* l = t.GetLyrAt(pos);
    if (!l) continue;
    // A repeat pass is judged by its base, so it goes when its base is among the merged layers.
    const int owner = l->IsRepeat() ? l->BaseSlot : l->Slot;
    const bool merged = std::find(slots.begin(), slots.end(), owner) != slots.end();
    if (merged && l->Slot != cur.Slot) positions.push_back(pos);
  }
  std::sort(positions.begin(), positions.end(), std::greater<>());
  for (int pos : positions) {
    // Saved before the deletion, while the position still leads to this layer.
    gUndo.SaveLyr(t.GetLyrAt(pos), pos, UNDO_REMOVED);
    t.DeleteLyrAt(pos, true);
  }
}

}  // namespace

int WriteMergedVecPart(const TPointF* origin, std::FILE* file, const std::vector<int>& slots) {
  for (int s : slots) {
    const TLayer& l = gLayers->GetLyr(s);
    // Skipped in both modes alike, or the points and types would no longer pair up.
    if (!l.VecPath || l.VecPath->points.size() <= 1) continue;
    const TVecPath& p = *l.VecPath;
    if (!origin) {
      if (std::fwrite(p.types.data(), 1, p.types.size(), file) != p.types.size()) return 0;
      continue;
    }
    const float dx = static_cast<float>(l.X / 16.0 - l.VecX - origin->x);
    const float dy = static_cast<float>(l.Y / 16.0 - l.VecY - origin->y);
    std::vector<uint8_t> bytes(p.points.size() * 8);
    uint8_t* out = bytes.data();
    for (const TPointF& pt : p.points) {
      // Each coordinate goes out as the bits of a 32-bit float in little-endian order, eight bytes
      // a point, whatever the host's byte order.
      PutLe32(out, std::bit_cast<uint32_t>(pt.x + dx));
      PutLe32(out + 4, std::bit_cast<uint32_t>(pt.y + dy));
      out += 8;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return 0;
  }
  return 1;
}

int MergeLyrs() {
  if (!IsEngraveLayoutView()) return 0;
  TLayers& t = *gLayers;
  const uint32_t inUse = PositionsInUse(t);
  const uint32_t curBit = 1u << t.CurPos;
  if ((t.SelMask & ~curBit & inUse) == 0) return 0;
  // The current layer always takes part, even when its own selection bit is clear.
  const uint32_t set = (t.SelMask | curBit) & inUse;
  int raster = 0, vector = 0;
  for (int pos = 0; pos < t.Count; ++pos) {
    const TLayer* l = (set >> pos & 1u) ? t.GetLyrAt(pos) : nullptr;
    if (!l) continue;
    raster += l->IsRaster() ? 1 : 0;
    vector += l->IsVector() ? 1 : 0;
  }
  if (raster && vector) {
    ErrorWinId(MSG_RASTER_AND_VECTOR, STR_CAPTION_ERROR);
    return 0;
  }
  std::vector<int> slots;
  for (int pos = 0; pos < t.Count; ++pos) {
    const TLayer* l = (set >> pos & 1u) ? t.GetLyrAt(pos) : nullptr;
    if (!l) continue;
    if (l->IsRepeat()) {
      ErrorWinId(MSG_REPEAT_PASS, STR_CAPTION_ERROR);
      return 0;
    }
    // Slots are collected by rising position, which sets the order of the parts in a joined
    // drawing.
    slots.push_back(l->Slot);
  }
  TLayer& cur = t.GetLyr(t.CurSlot);
  if (cur.Flags & LF_PLACEHOLDER) return 0;

  if (!BeginUndoableOp(OP_MERGE)) return 0;
  SaveLyrUndoInfo(cur);
  const TMergeResult result = vector ? MergeVector(cur, slots) : MergeRaster(cur, slots);
  const bool ok = result == MERGED;
  if (ok) {
    // The bits stand for positions, so the old selection would not hold once layers are removed.
    t.SelMask = 0;
    RemoveMerged(cur, slots);
    if (cur.IsRaster()) {
      cur.DropPreview(true);
      t.SetDrawKey(cur.Slot, true, -1);
    }
  } else {
    // The edit may have failed half-way: what it changed goes back and the record is dropped.
    if (gUndo.HasRecord())
      EndEditMode(false);
    else
      gUndo.Clear();
    if (result == MERGE_FAILED) ErrorWinId(MSG_MERGE_PROCESSING_ERROR, STR_CAPTION_ERROR);
  }
  if (ok && cur.IsRaster()) EndEditMode(true);
  // The position is looked up again by slot, as removals can have shifted the current layer.
  t.SetCurLyr(t.GetLyrPos(cur.Slot), true);
  t.SetImgFrameLyrs();
  ViewServices().UpdateView(VIEW_FULL_REFRESH);
  return ok ? 1 : 0;
}
