/*
 * Answers listing and 3D view calls while gMillViewServices is null. The fallback stores nothing,
 * so a scroll or view reset does not change what later queries return.
 */
#include "document/seams/null/window/null_mill_view_services.h"

IMillViewServices* gMillViewServices = nullptr;

IMillViewServices& MillViewServices() {
  static TNullMillViewServices none;
  return gMillViewServices ? *gMillViewServices : none;
}

bool TNullMillViewServices::HasMainView() { return false; }

// Both outputs are written, so the caller need not set them beforehand.
void TNullMillViewServices::GetListingPos(int& top, int& cursor) { top = cursor = 0; }

void TNullMillViewServices::ScrollListingTo(int, int) {}

// Callers that divide by the page size must allow for 0 here.
int TNullMillViewServices::GetListingLinesPerPage() { return 0; }

void TNullMillViewServices::ResetListing() {}

void TNullMillViewServices::RefreshListing(int) {}

bool TNullMillViewServices::Has3DView() { return false; }

bool TNullMillViewServices::IsViewSettingsOpen() { return false; }

void TNullMillViewServices::Redraw3DView() {}

bool TNullMillViewServices::IsSplitView() { return false; }

TCamera3D TNullMillViewServices::GetCamera3D() { return {}; }

void TNullMillViewServices::ResetView3D(const TCamera3D*) {}

int TNullMillViewServices::GetPresetViewType(const TCamera3D&) { return 0; }

void TNullMillViewServices::SetPresetViewAngles(TCamera3D&, int) {}

// Read from a default camera, so it matches the orientation GetCamera3D returns instead of
// repeating the four numbers.
std::array<double, 4> TNullMillViewServices::ZeroAngleQuat() { return TCamera3D{}.Quat; }
