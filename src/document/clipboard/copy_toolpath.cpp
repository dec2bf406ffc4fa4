#include "document/clipboard/copy_toolpath.h"

#include <memory>
#include <utility>

#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/copy_clear.h"
#include "document/clipboard/copy_selection.h"
#include "document/clipboard/copy_vector.h"
#include "document/clipboard/toolpath_sel_points.h"
#include "document/edits/crop_vec_layer.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "document/seams/document_services.h"
#include "document/seams/path_clip_services.h"
#include "document/seams/toolpath_services.h"
#include "document/undo/edit_frame.h"

namespace {

// The operation Undo names after a Cut or Clear of toolpath lines.
constexpr int OP_CLEAR_TOOLPATH_LINES = 837;
constexpr int MSG_LINES_COPIED = 503;

// Appends points from..to - 1 of the drawing; the first of them starts a figure.
void AppendFigurePart(const TVecPath& from, int first, int end, TVecPath& to) {
  for (int i = first; i < end; ++i) {
    const auto at = static_cast<size_t>(i);
    uint8_t type = from.types[at];
    if (i == first) type = static_cast<uint8_t>((type & ~kPathPointTypeMask) | kPathPointTypeStart);
    to.points.push_back(from.points[at]);
    to.types.push_back(type);
  }
}

// The points first..last as the own vector copy, placed where they lie in the layout.
int CopyPointRange(const TLayer& layer, int first, int last) {
  const TVecPath& drawing = *layer.VecPath;
  auto part = std::make_shared<TVecPath>();
  part->fillMode = drawing.fillMode;
  AppendFigurePart(drawing, first, last + 1, *part);
  const auto dx = static_cast<float>(layer.X * 0.0625 - layer.VecX);
  const auto dy = static_cast<float>(layer.Y * 0.0625 - layer.VecY);
  for (TPointF& p : part->points) {
    p.x += dx;
    p.y += dy;
  }
  return KeepOwnVecCopy(std::move(part), layer.Color);
}

// The drawing without the segments of points first..last: what comes before them ends at the
// point they start from, what comes after starts at the point they end on, unless a figure
// starts there. A part of fewer than 2 points is left out.
TVecPath DrawingWithoutRange(const TVecPath& drawing, int first, int last) {
  const int n = static_cast<int>(drawing.points.size());
  const auto kind = [&](int i) {
    return drawing.types[static_cast<size_t>(i)] & kPathPointTypeMask;
  };
  TVecPath kept;
  kept.fillMode = drawing.fillMode;
  const int beforeEnd = kind(first) == kPathPointTypeStart ? first : first + 1;
  if (beforeEnd >= 2) AppendFigurePart(drawing, 0, beforeEnd, kept);
  const int afterFirst = last + 1 < n && kind(last + 1) == kPathPointTypeStart ? last + 1 : last;
  if (n - afterFirst >= 2) AppendFigurePart(drawing, afterFirst, n, kept);
  return kept;
}

// Takes points first..last out of the layer's drawing as one undoable operation. 0 done, 669
// the drawing could not be changed (rolled back), CLEAR_REFUSED when the operation could not
// begin.
int ClearPointRange(TLayer& layer, int first, int last) {
  TVecPath kept = DrawingWithoutRange(*layer.VecPath, first, last);
  if (!BeginUndoableOp(OP_CLEAR_TOOLPATH_LINES)) return CLEAR_REFUSED;
  SaveLyrUndoInfo(layer);
  const int clip = kept.points.empty() ? PATH_CLIP_NOTHING : PATH_CLIP_CUT;
  const bool ok = CropVecLayer(layer, clip, kept, false) != 0;
  if (ok) {
    gLayers->SetImgFrameLyrs();
    if (gLayers->IsLayout && !IsMillMode()) {
      gLayers->ModifiedMask |= ALL_LAYERS_MASK;
      DocumentServices().UpdateTitle();
    }
  }
  EndEditMode(ok);
  return ok ? 0 : MSG_CANT_COPY;
}

}  // namespace

int CopyToolpathSelection(int flags) {
  if (!gLayers || !IsEngraveMode() || IsClipLayoutView()) return 0;
  int firstLine = -1, lastLine = -1;
  ToolpathServices().GetToolpathSelRange(firstLine, lastLine);
  if (firstLine < 0 || lastLine < 0) return 0;
  TLayer& layer = gLayers->GetLyr(GetBaseLyr(gLayers->CurSlot));
  if (!layer.IsUsed() || !layer.IsVector()) return 0;
  int first = 0, last = 0;
  int message = layer.VecPath
                    ? MapToolpathSelToPoints(*layer.VecPath, firstLine, lastLine, first, last)
                    : MSG_SEL_EMPTY;
  if (!message && flags != CLIP_CLEAR && !ClearOwnClip()) message = MSG_CANT_COPY;
  if (!message && (flags & CLIP_COPY)) message = CopyPointRange(layer, first, last);
  if (!message && (flags & CLIP_CLEAR)) message = ClearPointRange(layer, first, last);
  if (message) {
    if (message != CLEAR_REFUSED) ErrorWinId(message, STR_CAPTION_ERROR);
    return 0;
  }
  Ui().SetStatusText(LoadStr(MSG_LINES_COPIED));
  return 1;
}
