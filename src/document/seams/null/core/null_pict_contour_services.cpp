/*
 * Selects the picture contour services and implements the scoped hold that pauses their rebuilds.
 */
#include "document/seams/null/core/null_pict_contour_services.h"

IPictContourServices* gPictContourServices = nullptr;

IPictContourServices& PictContourServices() {
  static TNullPictContourServices none;
  return gPictContourServices ? *gPictContourServices : none;
}

void TNullPictContourServices::UpdatePictContour(int) {}

int TNullPictContourServices::CreateVecOutline(int, int*) { return 0; }

void TNullPictContourServices::HoldRebuilds(bool) {}

TPictContourHold::TPictContourHold() { PictContourServices().HoldRebuilds(true); }

// The services are looked up again here, so gPictContourServices must not change during a hold, or
// the release reaches another object.
TPictContourHold::~TPictContourHold() { PictContourServices().HoldRebuilds(false); }
