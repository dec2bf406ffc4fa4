#pragma once
// Dropping a work mode's data: the Frames panel is told and the scan grid closes, its file kept;
// the relief closes and its working copy goes. The spindle-load record, the information bar and
// the views are not built yet and keep theirs (docs/stand-ins.md).

#include "document/seams/mode_data_services.h"

class TGridModeDataServices : public IModeDataServices {
 public:
  void DropRelief() override;
  void DropMill() override;
  void DropEngrave() override;
  void ResetModeViews() override;
};
