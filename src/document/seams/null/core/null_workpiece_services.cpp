/*
 * Chooses between the installed workpiece object and a fallback on each call, so services
 * installed later take over from the next call.
 */
#include "document/seams/null/core/null_workpiece_services.h"

IWorkpieceServices* gWorkpieceServices = nullptr;

IWorkpieceServices& WorkpieceServices() {
  static TNullWorkpieceServices none;
  return gWorkpieceServices ? *gWorkpieceServices : none;
}

int TNullWorkpieceServices::SaveStoneContourFile(const std::string&) { return CONTOUR_NOT_HELD; }

// The stone stays exactly as the caller passed it, even with force set.
void TNullWorkpieceServices::SetStoneShape(TStoneInfo&, bool) {}

bool TNullWorkpieceServices::SetContourFromFile(TStoneInfo&, const std::string&) { return false; }
