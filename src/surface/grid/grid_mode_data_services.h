#pragma once
// Dropping a work mode's data: the Frames panel is told and the scan grid closes, its file kept;
// the relief closes and its working copy goes; the view lets go of the layout it drew; the trace
// set empties and the information bar resets. A workpiece contour label, which nothing makes
// yet, is not looked for (docs/stand-ins.md).

#include "document/seams/mode_data_services.h"

class TGridModeDataServices : public IModeDataServices {
 public:
  void DropRelief() override;
  void DropMill() override;
  void DropEngrave() override;
  void ResetModeViews() override;
};
