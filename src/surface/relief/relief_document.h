#pragma once
// The relief as the document of relief scanning: opened from a relief file into the document's
// working copy with its picture in the current layer, saved back to a relief file, exchanged with
// its undo file, and dropped with the mode's data.

#include <string>

#include "document/seams/relief_doc_services.h"

// Error ids of OpenReliefDocument.
constexpr int MSG_RELIEF_CANT_CREATE_IMAGE = 906;
constexpr int MSG_RELIEF_CANT_LOAD = 908;

// Opens the relief file at path (create: a new blank relief of the scan settings' size with their
// outside mask) through the document's working copy, and makes the current layer's picture its
// grey picture. 1 on success; 0 with the message id in errorId and no relief open.
int OpenReliefDocument(const std::string& path, int& errorId, bool create);
// Maps the working copy again after it changed under the relief (an undo exchange); 1 on
// success, else the relief is closed.
int ReopenReliefWorkCopy();
// Closes the relief and deletes its working copy; its name and figures are forgotten.
void DropReliefDocument();

class TReliefDocServices : public IReliefDocServices {
 public:
  int OpenRelief(const std::string& path, int& errorId, bool newRelief) override;
  bool HasRelief() override;
  bool SaveRelief(const std::string& path) override;
  void UndoRelief() override;
};
