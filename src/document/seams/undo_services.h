#pragma once
// What the layer table asks of the undo record: clearing it, and keeping a removed layer in
// its removed list. The undo record is not built yet; until it is, the do-nothing version
// (null_undo_services.h) keeps nothing (docs/stand-ins.md).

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
