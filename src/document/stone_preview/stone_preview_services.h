#pragma once
// The stone preview's answers to the layer table and the 2D view.

#include "document/seams/stone_preview_services.h"

// Installs the stone preview as the layer table's (the window's services do, as the main frame
// is made).
void InstallStonePreviewServices();
// Takes them away again when they are installed (the main frame goes).
void UninstallStonePreviewServices();

class TStonePreviewServices final : public IStonePreviewServices {
 public:
  void SetStonePreviewDirty(int level) override;
  bool IsStonePreviewShown() override;
  bool IsStonePreviewReady() override;
  const TImgBuf* GetStonePreviewImg() override;
  bool StopStonePreview() override;
  void EndStonePreview() override;
};
