#include "document/working_picture/load_layer_image.h"

#include <mutex>
#include <string>

#include "common/frame/main_frame.h"
#include "common/frame/state_queries.h"
#include "document/layers/layer.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_pictures.h"
#include "document/layers/layer_table.h"
#include "document/layers/repeat_pass.h"
#include "document/seams/frame_set_services.h"
#include "document/seams/stone_preview_services.h"
#include "document/seams/trace_services.h"
#include "document/seams/view_services.h"
#include "document/working_picture/working_picture_build.h"
#include "raster/material/ramp_services.h"

namespace {

constexpr int PREVIEW_FULL_REBUILD = 2;

// The used raster layer whose working picture the slot names: a repeat pass's is its base's.
TLayer* ResolveLayer(int slot) {
  if (!gLayers) return nullptr;
  if (slot == -1) slot = gLayers->CurSlot;
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  TLayer* l = &gLayers->GetLyr(slot);
  if (!l->IsUsed() || !l->IsRaster()) return nullptr;
  if (!l->IsRepeat()) return l;
  if (l->BaseSlot < 0 || l->BaseSlot >= MAX_N_LAYERS || l->BaseSlot == l->Slot) return nullptr;
  l = &gLayers->GetLyr(l->BaseSlot);
  return l->IsUsed() && l->IsRaster() && !l->IsRepeat() ? l : nullptr;
}

}  // namespace

int LoadLayerImage(int slot, bool build, int* cancelOut, int flags) {
  TLayer* const l = ResolveLayer(slot);
  if (!l) return 0;
  // The trace thread reads the working picture: while it runs, nothing may replace it.
  if (!TraceServices().StopTraceCalc()) return 0;
  // Nor while the stone preview reads it.
  if (!StonePreviewServices().StopStonePreview()) return 0;
  if (cancelOut) *cancelOut = 0;
  gLayers->InvalidateLyrFrames(l);

  const bool reopenMask = (flags & LYR_IMAGE_REOPEN_MASK) != 0;
  std::string maskPath;
  bool built = false;
  {
    std::lock_guard lock(FrameSetServices().Lock());
    if (reopenMask) {
      maskPath = l->MaskSrcPath;
      CloseLyrMask(l->Slot, false, false, false);
    }
    ViewServices().ReleaseLayerImage(l->Slot);
    const bool dots = build && IsDotMaterial(l->Material);
    // A working picture built again stays mapped until the build knows whether it can refill
    // it in place.
    if (!dots) l->WorkImg.AttachFile(nullptr);
    if (!build) {
      DeleteLyrFile(l->WorkImgPath);
    } else {
      const int32_t maskOn = l->MaskState.IsMaskOn;
      if (flags & LYR_IMAGE_MASK_REPLACED) l->MaskState.IsMaskOn = 0;
      built = !dots || BuildWorkingPicture(*l, cancelOut);
      l->MaskState.IsMaskOn = maskOn;
    }
  }
  int result = !build || built ? 1 : 0;
  // The mask comes back after a failed or cancelled build too, so that a caller who puts the
  // old setting back finds the layer's mask still there.
  if (reopenMask && !maskPath.empty()) {
    const int opened = OpenLyrMask(l->Slot, MASK_SHOW_ERROR | MASK_REFRESH, maskPath, nullptr,
                                   nullptr);
    if (built) result = opened;
  }
  l->DropPreview(false);
  // The passes share the new working picture, or none.
  CopyLyrToRepeatPasses(*l, 0);
  if (built && !(flags & LYR_IMAGE_KEEP_PREVIEW) && !IsStone())
    StonePreviewServices().SetStonePreviewDirty(PREVIEW_FULL_REBUILD);
  if (gMainFrame) gMainFrame->RedrawMainView(REDRAW_PICTURE_CHANGED);
  return result;
}
