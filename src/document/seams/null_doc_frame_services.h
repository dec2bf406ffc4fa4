#pragma once
// The document's frame without a main frame: the work mode is the options' field alone, and the
// layout view is never shown. The layer-name dialog is not built yet: the user is told so and
// it answers Cancel (docs/stand-ins.md).

#include "document/seams/doc_frame_services.h"

class TNullDocFrameServices : public IDocFrameServices {
 public:
  bool SetWorkMode(int mode) override;
  bool SetLayoutView(bool on) override;
  int AskLayerName(std::string& name) override;
};
