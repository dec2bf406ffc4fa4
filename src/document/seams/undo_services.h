#pragma once
// What the layer table asks of the undo record: clearing it, and keeping a removed layer in
// its removed list. The undo record answers (document/undo/undo_record_services.h, installed by
// InstallCoreServices); without it the do-nothing version (null/null_undo_services.h) keeps
// nothing.

class TLayer;

class IUndoServices {
 public:
  virtual ~IUndoServices() = default;
  virtual void ClearUndo() = 0;
  // Keeps the layer in the removed list at its display position.
  virtual void SaveRemovedLyr(TLayer& layer, int pos) = 0;
};

extern IUndoServices* gUndoServices;

// The installed services, or the do-nothing ones.
IUndoServices& UndoServices();
