#pragma once
// The undo record when none is installed: nothing is cleared and a removed layer is not kept.

#include "document/seams/undo_services.h"

class TNullUndoServices : public IUndoServices {
 public:
  void ClearUndo() override;
  void SaveRemovedLyr(TLayer& layer, int pos) override;
};
