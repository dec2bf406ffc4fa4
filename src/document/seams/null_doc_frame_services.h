#pragma once
// The document's frame without a main frame: the work mode is the options' field alone, and the
// layout view is never shown.

#include "document/seams/doc_frame_services.h"

class TNullDocFrameServices : public IDocFrameServices {
 public:
  bool SetWorkMode(int mode) override;
  bool SetLayoutView(bool on) override;
};
