#pragma once
// Dropping a work mode's data: the Frames panel is told and the scan grid closes, its file kept;
// the relief closes and its working copy goes; the view lets go of the layout it drew; the trace
// set empties, the information bar resets, and the view and the panels show what is left.

#include "document/seams/mode_data_services.h"

class TGridModeDataServices : public IModeDataServices {
 public:
  void DropRelief() override;
  void DropMill() override;
  void DropEngrave() override;
  void ResetModeViews() override;
};
