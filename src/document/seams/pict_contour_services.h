#pragma once
// What the layer table asks of the picture contour: rebuilding the current layer's contour. The
// picture contour is not built yet; until it is, the do-nothing version
// (null/null_pict_contour_services.h) builds none (docs/stand-ins.md).

// The flags of UpdatePictContour.
constexpr int PICT_CONTOUR_REBUILD = 4;         // rebuild the current layer's contour
constexpr int PICT_CONTOUR_REBUILD_ALLOC = 12;  // the same, allocating the buffers first
constexpr int PICT_CONTOUR_STOP = 16;           // stop the contour's work: the document closes

class IPictContourServices {
 public:
  virtual ~IPictContourServices() = default;
  // Rebuilds the current layer's picture contour; the contour also allocates its buffers when
  // they are not allocated yet (PICT_CONTOUR_REBUILD_ALLOC).
  virtual void UpdatePictContour(int flags) = 0;
};

extern IPictContourServices* gPictContourServices;

// The installed services, or the do-nothing ones.
IPictContourServices& PictContourServices();
