#pragma once
// The input-contour tool of a core used without its record (InstallCoreServices not called): no
// tool is open, nothing is pending and nothing can be queued (the controller is told that no
// event was taken), and the published point count is 0.

#include "document/seams/input_contour_services.h"

class TNullInputContourServices : public IInputContourServices {
 public:
  bool HasInputContour() override;
  void GetIContTolerance(int32_t& dx, int32_t& dy) override;
  std::vector<TIContEvent> GetIContPending() override;
  bool PushIContHeadPos(const TIContEvent& ev) override;
  int32_t GetIContPointCount() override;
};
