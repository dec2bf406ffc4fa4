#pragma once
// Dropping a work mode's data until the relief, scan grid, deep-plunge checker, spindle load,
// information bar and views are built (docs/stand-ins.md): nothing of theirs is dropped. The
// Frames panel is told through the main frame.

#include "document/seams/mode_data_services.h"

class TNullModeDataServices : public IModeDataServices {
 public:
  void DropRelief() override;
  void DropMill() override;
  void DropEngrave() override;
  void ResetModeViews() override;
};
