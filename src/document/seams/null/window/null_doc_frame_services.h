#pragma once
// The document's frame without a main frame: the work mode is the options' field alone, and the
// layout view is never shown; no end of session is asked for, nothing is busy or pending, no
// tool objects to closing, and there is no work region. The layer-name dialog is the main
// frame's: without one the user is told it is not available and it answers Cancel. A relief
// opens through the relief's own services.

#include "document/seams/doc_frame_services.h"

class TNullDocFrameServices : public IDocFrameServices {
 public:
  bool SetWorkMode(int mode) override;
  bool SetLayoutView(bool on) override;
  bool IsShutdownRequested() override;
  bool IsBusy() override;
  void PauseForShutdown() override;
  bool ConfirmCloseTools() override;
  bool ApplyPendingTransform() override;
  int AskLayerName(std::string& name) override;
  void ClearWorkRegion() override;
  int OpenRelief(const std::string& path, int& errorId, bool newRelief, bool readStored) override;
};
