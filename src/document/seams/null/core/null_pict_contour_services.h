#pragma once
// The picture contour until it is built (docs/stand-ins.md): no contour is made.

#include "document/seams/pict_contour_services.h"

class TNullPictContourServices : public IPictContourServices {
 public:
  void UpdatePictContour(int flags) override;
};
