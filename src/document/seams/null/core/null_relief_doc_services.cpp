/*
 * Chooses the relief's document services; in the fallback an open fails with an error id and a
 * save returns false, while an undo has no result to report.
 */
#include "document/seams/null/core/null_relief_doc_services.h"

IReliefDocServices* gReliefDocServices = nullptr;

IReliefDocServices& ReliefDocServices() {
  static TNullReliefDocServices none;
  return gReliefDocServices ? *gReliefDocServices : none;
}

int TNullReliefDocServices::OpenRelief(const std::string&, int& errorId, bool) {
  errorId = 908;  // "Can't load surface scan data file"
  return 0;
}
bool TNullReliefDocServices::HasRelief() { return false; }
bool TNullReliefDocServices::SaveRelief(const std::string&) { return false; }
void TNullReliefDocServices::UndoRelief() {}
