/*
 * Runs Copy, Cut, Clear and the mask copy. CopySelection settles layer, flags and selection into a
 * TCopyJob, checks that the selection fits the view, then sends raster layers to CopyRaster and
 * ClearRasterSelection and vector layers to their counterparts in copy_vector. CopyRaster draws
 * one or more layers into a single grey picture through CopyLyrRectToDib and puts it on the
 * clipboard with a fresh token. The old clipboard content goes first, and clearing follows only a
 * copy that succeeded. The copying and clearing functions return 0 or a message id, which
 * CopySelection shows unless it is CLEAR_REFUSED.
 */
#include "document/clipboard/copy_selection.h"

#include <algorithm>
#include <vector>

#include "common/frame/main_frame.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_bmp.h"
#include "document/clipboard/clip_rects.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/clipboard_services.h"
#include "document/clipboard/copy_clear.h"
#include "document/clipboard/copy_vector.h"
#include "document/layers/layer_table.h"
#include "document/previews/gray_rect.h"
#include "document/seams/doc_frame_services.h"

namespace {

constexpr int MSG_HIDDEN = 763, MSG_COPIED = 503;
constexpr int MSG_ONLY_VECTOR = 738, MSG_ONLY_RASTER = 742;
// The commands a hidden layer refuses in the layout view: Copy, Cut and Clear.
constexpr int CMD_COPY = 57634, CMD_CUT = 57635, CMD_CLEAR = CLIP_OP_CLEAR;

// Copies one layer row by row into the picture at the same size, rows from the top of the
// rectangle landing on the picture's rows from its top.
void CopyRowsAtOwnSize(const TImgBuf& picture, const TRect& r, TClipBmp& bmp) {
  const int w = std::min(r.right - r.left, bmp.Width);
  const int h = std::min(r.bottom - r.top, bmp.Height);
  std::vector<uint8_t> row(static_cast<size_t>(std::max(w, 1)));
  TImgBuf& source = const_cast<TImgBuf&>(picture);
  // Pixels that read as they are stored are taken in place.
  const uint8_t* plain = picture.PlainPixels();
  for (int y = 0; y < h; ++y) {
    const uint8_t* from = row.data();
    if (plain) {
      // Stored rows run from the bottom up: in a picture 100 high, row 10 from the top is stored
      // row 89. The target row below is turned over the same way.
      from = plain + static_cast<size_t>(picture.Height - 1 - (r.top + y)) * picture.Stride + r.left;
    } else {
      source.CopyRow(r.top + y, row.data(), false, false, r.left, r.left + w);
    }
    uint8_t* target = bmp.Row(bmp.Height - 1 - y);
    for (int x = 0; x < w; ++x) target[x] = std::max(target[x], from[x]);
  }
}

// The part of the layer inside a rectangle on the workpiece, scaled from the layer's step to the
// copy's and placed where it lies relative to the rectangle's top-left corner.
void CopyScaled(const TLayer& l, const TRect& part, const TRect& sel, int32_t step,
                TClipBmp& bmp) {
  const int32_t lstep = l.Material.CpStep;
  const int sw = part.right - part.left, sh = part.bottom - part.top;
  // 100 pixels at layer step 320 become 200 at copy step 160. The product is taken in 64 bits, and
  // a part that would shrink to nothing keeps one pixel.
  const int tw = std::max(1, static_cast<int>(static_cast<int64_t>(sw) * lstep / step));
  const int th = std::max(1, static_cast<int>(static_cast<int64_t>(sh) * lstep / step));
  // SelToLayerPixels rounds outwards, so the part may begin left of or above the selection, and a
  // negative offset becomes 0. With X 100, part.left 0 and sel.left 250 the difference is -150.
  const int col = std::max<int64_t>(0, (l.X + static_cast<int64_t>(part.left) * lstep - sel.left) / step);
  const int row = std::max<int64_t>(0, (l.Y + static_cast<int64_t>(part.top) * lstep - sel.top) / step);
  // Both buffers are taken bottom-up, so the source goes in turned over as well.
  const int sstride = GrayStride(sw);
  std::vector<uint8_t> src(static_cast<size_t>(sstride) * sh);
  TImgBuf& picture = const_cast<TImgBuf&>(l.Img);
  for (int y = 0; y < sh; ++y)
    picture.CopyRow(part.top + y, src.data() + static_cast<size_t>(sh - 1 - y) * sstride, false,
                    false, part.left, part.right);
  // The target row counts from the bottom: a part 30 high, placed 10 rows below the top of a
  // picture 100 high, starts at row 60.
  ScaleGrayRect(src.data(), sw, sh, tw, th, bmp.Row(0), bmp.Width, bmp.Height, col,
                bmp.Height - row - th, false, true);
}

struct TCopyJob {
  TLayer* Layer = nullptr;
  int Flags = 0;
  bool LayoutView = false;
  TRect Sel;
  int Owner = 0;
};

// The raster copy of CopySelection: the picture goes to the clipboard. 0 or a message id.
int CopyRaster(TCopyJob& job, int& skipped) {
  TLayer& l = *job.Layer;
  const bool mask = (job.Flags & CLIP_MASK) != 0;
  const TImgBuf& picture = mask ? l.Mask : l.Img;
  if (!picture.IsMapped()) return MSG_CANT_COPY;
  const int32_t step = l.Material.CpStep;
  if (step < 1) return MSG_CANT_COPY;
  TRect area = mask ? TRect{0, 0, picture.Width, picture.Height} : job.Sel;
  int width = area.right - area.left, height = area.bottom - area.top;
  // A workpiece selection 1000 units wide at step 160 gives 6 pixels, the remainder being dropped.
  // The area itself stays in workpiece units, which CopyLyrRectToDib expects for such a selection.
  if (!mask && job.Owner == CLIP_SEL_WORK_UNITS) {
    width /= step;
    height /= step;
  }
  if (width < 1 || height < 1) return MSG_SEL_EMPTY;
  TClipBmp bmp;
  if (!MakeClipBmp(bmp, width, height, step)) return MSG_CANT_COPY;
  if (mask) {
    CopyRowsAtOwnSize(picture, area, bmp);
  } else {
    CopyLyrRectToDib(l, area, step, bmp, false);
  }
  // CheckSelectionOwner leaves the merge flag only for a workpiece selection in the layout view,
  // so each layer is scaled from its own step and position into the same picture.
  if (job.Flags & CLIP_MERGE) {
    for (int pos = 0; pos < gLayers->Count; ++pos) {
      const TLayer* other = gLayers->GetLyrAt(pos);
      if (!other || other == &l || !other->IsVisible()) continue;
      if (other->IsVector()) {
        ++skipped;
        continue;
      }
      if (other->IsRaster()) CopyLyrRectToDib(*other, area, step, bmp, false);
    }
  }
  if (!mask && IsClipRectTooSmall(FindClipBmpContent(bmp), step)) return MSG_SEL_EMPTY;
  std::vector<TClipItem> items;
  items.push_back({CLIP_MIME_BMP, std::move(bmp.Bytes)});
  const std::string token = NewClipToken();
  items.push_back({CLIP_MIME_TOKEN, std::vector<uint8_t>(token.begin(), token.end())});
  if (!ClipboardServices().Put(std::move(items))) return MSG_CANT_COPY;
  // Kept only once the clipboard has taken the data. ClearOwnClip has already dropped the vector
  // path, so IsOwnClipData stays false for a picture copy; a mask copy also keeps the zero origin
  // and extent set there.
  gClipState.Token = token;
  if (!mask) {
    if (job.Owner == CLIP_SEL_WORK_UNITS) {
      gClipState.OrgX = area.left;
      gClipState.OrgY = area.top;
      gClipState.ExtW = area.right - area.left;
      gClipState.ExtH = area.bottom - area.top;
    } else {
      gClipState.OrgX = l.X + step * area.left;
      gClipState.OrgY = l.Y + step * area.top;
      gClipState.ExtW = step * width;
      gClipState.ExtH = step * height;
    }
  }
  return 0;
}

// The conditions of step 3: the selection must belong to what the view shows. False ends the
// command silently.
bool CheckSelectionOwner(TCopyJob& job) {
  const int base = GetBaseLyr(job.Layer->Slot);
  // In the layout view only a workpiece selection counts. Elsewhere such a selection switches to
  // that view, and job.LayoutView must follow because CopySelection tests it for vector layers. A
  // selection in pixels has to belong to the layer's base slot, also when the layer is a repeat
  // pass.
  if (job.LayoutView) return job.Owner == CLIP_SEL_WORK_UNITS;
  job.Flags &= ~CLIP_MERGE;
  if (job.Owner == CLIP_SEL_WORK_UNITS) {
    if (!DocFrameServices().SetLayoutView(true)) return false;
    job.LayoutView = true;
    return true;
  }
  return job.Owner == base;
}

}  // namespace

bool IsClipLayoutView() { return gMainFrame && gMainFrame->IsLayoutView(); }

void CopyLyrRectToDib(const TLayer& l, const TRect& rect, int32_t step, TClipBmp& bmp, bool mask) {
  const bool layoutView = IsClipLayoutView();
  if (layoutView && !l.IsVisible()) return;
  const TImgBuf& picture = mask ? l.Mask : l.Img;
  if (!picture.IsMapped()) return;
  // The main frame's selection owner, not the rectangle itself, decides how rect is read, so a
  // caller must pass it in the units of the current selection.
  const int owner = gMainFrame ? gMainFrame->GetSelectionLayer() : CLIP_SEL_WORK_UNITS;
  if (mask || owner != CLIP_SEL_WORK_UNITS) {
    TRect r = rect;
    if (!mask && !ClipRectToPicture(r, picture)) return;
    CopyRowsAtOwnSize(picture, r, bmp);
    return;
  }
  TRect part = SelToLayerPixels(rect, l);
  if (!ClipRectToPicture(part, picture)) return;
  CopyScaled(l, part, rect, step, bmp);
}

int CopySelection(int cmdId, int slot, int flags) {
  if (!gLayers || !IsEngraveMode() || gLayers->IsTransform) return 0;
  if (slot >= MAX_N_LAYERS) return 0;
  TCopyJob job;
  job.Layer = &gLayers->GetLyr(slot < 0 ? gLayers->CurSlot : slot);
  if (!job.Layer->IsUsed()) return 0;
  job.LayoutView = IsClipLayoutView();
  if (job.LayoutView && !job.Layer->IsVisible() &&
      (cmdId == CMD_COPY || cmdId == CMD_CUT || cmdId == CMD_CLEAR)) {
    ErrorWinId(MSG_HIDDEN, STR_CAPTION_WARNING);
    return 0;
  }
  if (flags & CLIP_MASK) flags = CLIP_MASK;
  // A Cut clears one layer only, so the others are not copied with it. Dropping the merge flag
  // also lets a plain Clear equal CLIP_CLEAR in the test for copying below.
  if (flags & CLIP_CLEAR) flags &= ~CLIP_MERGE;
  job.Flags = flags;
  job.Sel = gMainFrame ? gMainFrame->GetSelectionRect() : TRect{};
  NormalizeClipRect(job.Sel);
  job.Owner = gMainFrame ? gMainFrame->GetSelectionLayer() : CLIP_SEL_WORK_UNITS;
  if (flags & CLIP_MASK) {
    if (!job.Layer->Mask.IsMapped()) return 0;
  } else {
    if (job.Sel.right <= job.Sel.left || job.Sel.bottom <= job.Sel.top) return 0;
    if (!CheckSelectionOwner(job)) return 0;
  }
  const bool copying = flags != CLIP_CLEAR;
  int message = 0, skipped = 0;
  // A plain Clear leaves the clipboard as it is. A failure here or in the copy also holds back the
  // clearing below, so a Cut never removes what it could not copy.
  if (copying && !ClearOwnClip()) message = MSG_CANT_COPY;
  if (!message && job.Layer->IsRaster()) {
    if (flags & (CLIP_COPY | CLIP_MASK)) message = CopyRaster(job, skipped);
    if (!message && (flags & CLIP_CLEAR)) message = ClearRasterSelection(*job.Layer, job.Sel);
  } else if (!message && job.Layer->IsVector()) {
    if (!job.LayoutView) {
      message = MSG_CANT_COPY;
    } else {
      if (flags & CLIP_COPY) message = CopyVectorSelection(*job.Layer, job.Sel, flags, skipped);
      if (!message && (flags & CLIP_CLEAR)) message = ClearVectorSelection(*job.Layer, job.Sel);
    }
  }
  if (message) {
    if (message != CLEAR_REFUSED) ErrorWinId(message, STR_CAPTION_ERROR);
    return 0;
  }
  if (copying) {
    Ui().SetStatusText(LoadStr(MSG_COPIED));
    if (skipped)
      ErrorWinId(job.Layer->IsVector() ? MSG_ONLY_VECTOR : MSG_ONLY_RASTER, STR_CAPTION_WARNING);
  }
  return 1;
}
