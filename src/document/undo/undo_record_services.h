#pragma once
// The undo record answering the layer table's requests (IUndoServices): the services every
// caller gets unless a test installs its own.

#include "document/seams/undo_services.h"

class TUndoRecordServices : public IUndoServices {
 public:
  void ClearUndo() override;
  void SaveRemovedLyr(TLayer& layer, int pos) override;
};
