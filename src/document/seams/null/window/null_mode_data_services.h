#pragma once
// Dropping a work mode's data without the core's services (docs/stand-ins.md, "Without a
// window"): nothing of theirs is dropped. The Frames panel is told through the main frame.

#include "document/seams/mode_data_services.h"

class TNullModeDataServices : public IModeDataServices {
 public:
  void DropRelief() override;
  void DropMill() override;
  void DropEngrave() override;
  void ResetModeViews() override;
};
