#pragma once
// What the layer table asks of the picture contour: rebuilding the current layer's contour. The
// picture contour is not built yet; until it is, the do-nothing version
// (null_pict_contour_services.h) builds none (docs/stand-ins.md).

class IPictContourServices {
 public:
  virtual ~IPictContourServices() = default;
  // Rebuilds the current layer's picture contour (4); the contour also allocates its buffers
  // when they are not allocated yet (12).
  virtual void UpdatePictContour(int flags) = 0;
};

extern IPictContourServices* gPictContourServices;

// The installed services, or the do-nothing ones.
IPictContourServices& PictContourServices();
