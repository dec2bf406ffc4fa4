/*
 * Reports an absent stone preview while gStonePreviewServices is null; the query answers agree
 * with each other, so none promises a picture.
 */
#include "document/seams/null/window/null_stone_preview_services.h"

IStonePreviewServices* gStonePreviewServices = nullptr;

IStonePreviewServices& StonePreviewServices() {
  static TNullStonePreviewServices none;
  return gStonePreviewServices ? *gStonePreviewServices : none;
}

void TNullStonePreviewServices::SetStonePreviewDirty(int) {}

bool TNullStonePreviewServices::IsStonePreviewShown() { return false; }

bool TNullStonePreviewServices::IsStonePreviewReady() { return false; }

// Callers must check for null before using the picture.
const TImgBuf* TNullStonePreviewServices::GetStonePreviewImg() { return nullptr; }

// True at once, since nothing is running that could refuse to stop.
bool TNullStonePreviewServices::StopStonePreview() { return true; }

void TNullStonePreviewServices::EndStonePreview() {}
