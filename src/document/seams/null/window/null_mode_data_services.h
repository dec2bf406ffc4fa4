#pragma once
// Dropping a work mode's data until the relief, scan grid, deep-plunge checker, spindle load,
// Frames panel, information bar and views are built (docs/stand-ins.md): nothing to drop.

#include "document/seams/mode_data_services.h"

class TNullModeDataServices : public IModeDataServices {
 public:
  void DropRelief() override;
  void DropMill() override;
  void DropEngrave() override;
  void ResetModeViews() override;
};
