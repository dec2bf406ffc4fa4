#pragma once
// The pages of a picture and of its mask made resident by another thread while a halftone works
// through the rows. On a fresh mapping the first touch of every page costs a fault, several
// times the work of the pixels on it; one call for a range of pages costs a fraction of those
// faults, and that thread pays it instead of the rows' own.

#include <atomic>
#include <thread>

#include "raster/pictures/pixel_view.h"

class TPageWarmer {
 public:
  // Starts on a picture large enough to be worth it; nothing happens when no thread can be had.
  explicit TPageWarmer(const TPixelView& picture);
  // Stops after the range in hand and waits for the thread.
  ~TPageWarmer();
  TPageWarmer(const TPageWarmer&) = delete;
  TPageWarmer& operator=(const TPageWarmer&) = delete;

 private:
  std::atomic<bool> Stop{false};
  std::thread Worker;
};
