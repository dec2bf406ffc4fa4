#pragma once
// What the document asks of the relief of relief scanning: writing it to a relief file, and
// exchanging it with its undo file, and opening it. Without the relief installed (the core alone) the do-nothing
// version (null/core/null_relief_doc_services.h) opens, saves and undoes no relief.

#include <string>

class IReliefDocServices {
 public:
  virtual ~IReliefDocServices() = default;
  // Opens the relief file at path as the relief scanning document (newRelief: a new blank relief
  // is made). 1 on success; 0 with the message id in errorId.
  virtual int OpenRelief(const std::string& path, int& errorId, bool newRelief) = 0;
  // An open relief is there to save.
  virtual bool HasRelief() = 0;
  // Writes the relief to the relief file at path (replaced only once whole); false with its
  // message shown.
  virtual bool SaveRelief(const std::string& path) = 0;
  // Undo and Redo: exchanges the relief with the current layer's undo file; nothing without one.
  virtual void UndoRelief() = 0;
};

extern IReliefDocServices* gReliefDocServices;

// The installed services, or the do-nothing ones.
IReliefDocServices& ReliefDocServices();
