#pragma once
// The document's frame without a main frame: the work mode is the options' field alone, the
// layout view is never shown, no scaling is pending, there is no work region, the workpiece
// settings go nowhere (a contour file that does not exist gives the rectangle), and a relief
// file is not opened: the user is told that this is not available yet.

#include "document/seams/doc_frame_services.h"

class TNullDocFrameServices : public IDocFrameServices {
 public:
  bool SetWorkMode(int mode) override;
  bool SetLayoutView(bool on) override;
  bool ApplyPendingTransform() override;
  void ClearWorkRegion() override;
  void SetWorkZero(int32_t kind, int32_t x, int32_t y) override;
  void SetWorkpieceSize(int32_t width, int32_t height) override;
  int SetStoneShape(int shape, const std::string& contourPath, bool rebuild) override;
  void SaveWorkpieceCopy() override;
  void FillLayoutContext(TLayoutContext& context) override;
  int OpenRelief(const std::string& path, int& errorId, bool newRelief, bool readStored) override;
};
