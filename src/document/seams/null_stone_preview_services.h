#pragma once
// The stone preview until it is built (docs/stand-ins.md): none is started, shown or finished,
// and it has no picture.

#include "document/seams/stone_preview_services.h"

class TNullStonePreviewServices : public IStonePreviewServices {
 public:
  void SetStonePreviewDirty(int level) override;
  bool IsStonePreviewShown() override;
  bool IsStonePreviewReady() override;
  const TImgBuf* GetStonePreviewImg() override;
  void StopStonePreview() override;
};
