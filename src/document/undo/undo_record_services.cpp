/*
 * Passes the layer table's undo requests on to the single record, with removed layers going to its
 * removed list.
 */
#include "document/undo/undo_record_services.h"

#include "document/undo/undo_record.h"

void InstallUndoServices() {
  static TUndoRecordServices record;
  gUndoServices = &record;
}

void TUndoRecordServices::ClearUndo() { gUndo.Clear(); }

void TUndoRecordServices::SaveRemovedLyr(TLayer& layer, int pos) {
  gUndo.SaveLyr(&layer, pos, UNDO_REMOVED);
}
