#pragma once
// Without the stone preview installed: none is started, shown or finished, and it has no
// picture.

#include "document/seams/stone_preview_services.h"

class TNullStonePreviewServices : public IStonePreviewServices {
 public:
  void SetStonePreviewDirty(int level) override;
  bool IsStonePreviewShown() override;
  bool IsStonePreviewReady() override;
  const TImgBuf* GetStonePreviewImg() override;
  bool StopStonePreview() override;
  void EndStonePreview() override;
};
