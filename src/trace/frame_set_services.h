#pragma once
// The trace set's own answers to what the layer table asks of it
// (document/seams/frame_set_services.h), from gFrameSet. InstallCoreServices installs them.

#include "document/seams/frame_set_services.h"

class TFrameSetServices final : public IFrameSetServices {
 public:
  std::recursive_mutex& Lock() override;
  int GetReasonCode() override;
  bool HasLyrFrames(const TLayer& layer) override;
  const TLayer* GetBusyLayer() override;
  void SetTraceDoc(CKweltDoc* doc) override;
};
