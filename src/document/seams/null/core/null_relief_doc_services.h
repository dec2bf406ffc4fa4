#pragma once
// The relief's document services without a relief installed: none opens, nothing to save or
// undo.

#include "document/seams/relief_doc_services.h"

class TNullReliefDocServices : public IReliefDocServices {
 public:
  int OpenRelief(const std::string& path, int& errorId, bool newRelief) override;
  bool HasRelief() override;
  bool SaveRelief(const std::string& path) override;
  void UndoRelief() override;
};
