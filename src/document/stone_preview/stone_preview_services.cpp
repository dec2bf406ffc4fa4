/*
 * Passes the questions of the layer table and the 2D view on to the functions around
 * gStonePreview, through one object made on first use.
 */
#include "document/stone_preview/stone_preview_services.h"

#include <mutex>

#include "document/stone_preview/stone_preview.h"

namespace {

TStonePreviewServices& Services() {
  static TStonePreviewServices services;
  return services;
}

}  // namespace

void InstallStonePreviewServices() { gStonePreviewServices = &Services(); }

void UninstallStonePreviewServices() {
  // Services installed by someone else stay in place.
  if (gStonePreviewServices == &Services()) gStonePreviewServices = nullptr;
}

void TStonePreviewServices::SetStonePreviewDirty(int level) {
  ::SetStonePreviewDirty(level >= SP_REBUILD);
}

bool TStonePreviewServices::IsStonePreviewShown() { return IsStonePreviewOn(); }

bool TStonePreviewServices::IsStonePreviewReady() {
  return gStonePreview.GetProgress() == SP_DONE;
}

const TImgBuf* TStonePreviewServices::GetStonePreviewImg() {
  std::lock_guard lock(gStonePreview.Lock);
  return gStonePreview.State == SP_DONE ? &gStonePreview.Preview : nullptr;
}

bool TStonePreviewServices::StopStonePreview() { return ::StopStonePreview() != 0; }

void TStonePreviewServices::EndStonePreview() { ::EndStonePreview(); }
