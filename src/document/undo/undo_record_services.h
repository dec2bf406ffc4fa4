#pragma once
// The undo record answering the layer table's requests (IUndoServices), installed by
// InstallCoreServices.

#include "document/seams/undo_services.h"

// Installs the undo record as the layer table's.
void InstallUndoServices();

class TUndoRecordServices final : public IUndoServices {
 public:
  void ClearUndo() override;
  void SaveRemovedLyr(TLayer& layer, int pos) override;
};
