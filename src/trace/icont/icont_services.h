#pragma once
// The input-contour record's answers to the link (installed by InstallCoreServices). The link
// holds the work lock around every call, and these read gICont only then.

#include "document/seams/input_contour_services.h"

class TInputContourServices : public IInputContourServices {
 public:
  bool HasInputContour() override;
  void GetIContTolerance(int32_t& dx, int32_t& dy) override;
  std::vector<TIContEvent> GetIContPending() override;
  bool PushIContHeadPos(const TIContEvent& ev) override;
  int32_t GetIContPointCount() override;
};
