/*
 * Hands out the installed input-contour services, or a fallback with no tool open; the pointer is
 * tested on each call, so an install takes effect from the next one.
 */
#include "document/seams/null/core/null_input_contour_services.h"

IInputContourServices* gInputContourServices = nullptr;

IInputContourServices& InputContourServices() {
  static TNullInputContourServices none;
  return gInputContourServices ? *gInputContourServices : none;
}

bool TNullInputContourServices::HasInputContour() { return false; }

// Both outputs are written, so the caller has defined values.
void TNullInputContourServices::GetIContTolerance(int32_t& dx, int32_t& dy) { dx = dy = 0; }

std::vector<TIContEvent> TNullInputContourServices::GetIContPending() { return {}; }

bool TNullInputContourServices::PushIContHeadPos(const TIContEvent&) { return false; }

int32_t TNullInputContourServices::GetIContPointCount() { return 0; }
