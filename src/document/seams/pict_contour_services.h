#pragma once
// What the layer table asks of the picture contour: keeping the current layer's contour, its
// safety outline and the workpiece crossing check current, and tracing a picture into a vector
// outline layer. The core's driver
// (trace/workpiece/pict_contour_driver.h) answers it. Without it installed, the do-nothing
// version (null/core/null_pict_contour_services.h) answers.

// The flags of UpdatePictContour.
constexpr int PICT_CONTOUR_LAUNCH = 1;          // hand the crossing check its inputs and restart it
constexpr int PICT_CONTOUR_OUTLINE = 2;         // rebuild the outline
constexpr int PICT_CONTOUR_REBUILD = 4;         // rebuild the current layer's contour
constexpr int PICT_CONTOUR_REALLOC = 8;         // take the crossings anew for the workpiece contour
constexpr int PICT_CONTOUR_REBUILD_ALLOC = 12;  // both
constexpr int PICT_CONTOUR_STOP = 16;           // stop the contour's work: the document closes

class IPictContourServices {
 public:
  virtual ~IPictContourServices() = default;
  // Does what the flags ask (PICT_CONTOUR_*); PICT_CONTOUR_STOP with other flags only stops.
  virtual void UpdatePictContour(int flags) = 0;
  // "Create vector outline" of the raster layer in the slot (-1 the current one), Escape
  // stopping it when cancel is given: 1 when the outline layer was added.
  virtual int CreateVecOutline(int slot, int* cancel) = 0;
  // While held (hold true, as often as it was held), a rebuild asked for only stops the check
  // and leaves no contour: the holder rebuilds it once its work is done, where each step of
  // the work would otherwise build it anew.
  virtual void HoldRebuilds(bool hold) = 0;
};

// Holds the rebuilds of the picture contour for as long as it lives.
class TPictContourHold {
 public:
  TPictContourHold();
  ~TPictContourHold();
  TPictContourHold(const TPictContourHold&) = delete;
  TPictContourHold& operator=(const TPictContourHold&) = delete;
};

extern IPictContourServices* gPictContourServices;

// The installed services, or the do-nothing ones.
IPictContourServices& PictContourServices();
