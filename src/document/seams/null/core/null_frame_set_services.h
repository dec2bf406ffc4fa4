#pragma once
// The trace set's services for a core used without InstallCoreServices (the program and its
// tests always install the trace set's own): a lock of their own, no reason and no frames.

#include "document/seams/frame_set_services.h"

class TNullFrameSetServices : public IFrameSetServices {
 public:
  std::recursive_mutex& Lock() override;
  int GetReasonCode() override;
  bool HasLyrFrames(const TLayer& layer) override;
  const TLayer* GetBusyLayer() override;
  void SetTraceDoc(CKweltDoc* doc) override;

 private:
  std::recursive_mutex OwnLock;
};
