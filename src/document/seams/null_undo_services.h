#pragma once
// The undo record until it is built (docs/stand-ins.md): nothing is cleared or kept.

#include "document/seams/undo_services.h"

class TNullUndoServices : public IUndoServices {
 public:
  void ClearUndo() override;
  void SaveRemovedLyr(TLayer& layer, int pos) override;
};
