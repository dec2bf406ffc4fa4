#pragma once
// The trace set: the frames a job engraves, built by the trace thread for a raster layer or
// from the loaded toolpath for a vector layer. Its lock also guards the layer table's
// frames-dirty mask and every layer's work time, which the trace thread writes when it has
// built a raster layer's trace.

#include <cstdint>
#include <mutex>

class TFrameSet {
 public:
  // Held for every access to the frame counts, the layer table's frames-dirty mask and the
  // layers' work times. Recursive: the trace thread may report a layer's time while it holds it.
  std::recursive_mutex Lock;
  // Why the last trace check found no usable trace (0 none).
  int32_t ReasonCode = 0;
  // Frames of the finished raster trace; 0 while none is finished.
  int32_t BmpFrameCount = 0;
  // Frames of the vector trace built from the loaded toolpath.
  int32_t VecFrameCount = 0;

  // The trace of the kind (TR_BMP only once finished, TR_VEC) has frames; other kinds have none.
  bool HasFrames(int kind);
};

extern TFrameSet gFrameSet;
