#pragma once
// The picture contour where the core's driver is not installed (headless tests): nothing is made.

#include "document/seams/pict_contour_services.h"

class TNullPictContourServices : public IPictContourServices {
 public:
  void UpdatePictContour(int flags) override;
  int CreateVecOutline(int slot, int* cancel) override;
  void HoldRebuilds(bool hold) override;
};
