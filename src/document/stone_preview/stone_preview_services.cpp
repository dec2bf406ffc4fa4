#include "document/stone_preview/stone_preview_services.h"

#include <mutex>

#include "document/stone_preview/stone_preview.h"

void InstallStonePreviewServices() {
  static TStonePreviewServices services;
  gStonePreviewServices = &services;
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
