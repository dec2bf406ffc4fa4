/*
 * Supplies the frame set services, falling back to one static object while gFrameSetServices is
 * null.
 */
#include "document/seams/null/core/null_frame_set_services.h"

IFrameSetServices* gFrameSetServices = nullptr;

IFrameSetServices& FrameSetServices() {
  static TNullFrameSetServices none;
  return gFrameSetServices ? *gFrameSetServices : none;
}

// The fallback is a single object, so its callers all contend for the same mutex.
std::recursive_mutex& TNullFrameSetServices::Lock() { return OwnLock; }

int TNullFrameSetServices::GetReasonCode() { return 0; }

bool TNullFrameSetServices::HasLyrFrames(const TLayer&) { return false; }

const TLayer* TNullFrameSetServices::GetBusyLayer() { return nullptr; }

void TNullFrameSetServices::SetTraceDoc(CKweltDoc*) {}
