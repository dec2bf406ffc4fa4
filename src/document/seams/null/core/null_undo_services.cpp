/*
 * Selects the undo services; the fallback leaves a removed layer's data untouched with its caller.
 */
#include "document/seams/null/core/null_undo_services.h"

IUndoServices* gUndoServices = nullptr;

IUndoServices& UndoServices() {
  static TNullUndoServices none;
  return gUndoServices ? *gUndoServices : none;
}

void TNullUndoServices::ClearUndo() {}

void TNullUndoServices::SaveRemovedLyr(TLayer&, int) {}
