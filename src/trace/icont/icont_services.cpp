/*
 * Answers from gICont, falling back to false, zero or an empty list while no record exists.
 */
#include "trace/icont/icont_services.h"

#include "trace/icont/icont_record.h"

bool TInputContourServices::HasInputContour() { return gICont != nullptr; }

void TInputContourServices::GetIContTolerance(int32_t& dx, int32_t& dy) {
  dx = gICont ? gICont->TolX : 0;
  dy = gICont ? gICont->TolY : 0;
}

std::vector<TIContEvent> TInputContourServices::GetIContPending() {
  if (!gICont) return {};
  // Only the first NEvents entries are waiting; the copy lists them newest first.
  return {gICont->Events.begin(), gICont->Events.begin() + gICont->NEvents};
}

bool TInputContourServices::PushIContHeadPos(const TIContEvent& ev) {
  // The leading :: reaches the free function, which this method's name hides.
  return gICont && ::PushIContHeadPos(*gICont, ev) != 0;
}

int32_t TInputContourServices::GetIContPointCount() { return gICont ? gICont->NPointsPub : 0; }
