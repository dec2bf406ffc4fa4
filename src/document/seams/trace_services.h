#pragma once
// What the layer table and the preparation of work ask of the engraving trace: the check that
// a raster layer's trace exists (which starts the trace thread again when it does not),
// stopping the trace thread, the prescan limits, the vector frames built from the loaded
// toolpath, and the main frame's periodic background check of the trace; the machine link asks
// it for the prescan Z values of a raster frame. The trace thread is
// not built yet; until it is, the do-nothing version (null_trace_services.h) finds no trace
// and builds nothing (docs/stand-ins.md). The trace set itself is asked through
// frame_set_services.h.

#include <cstdint>
#include <vector>

class ITraceServices {
 public:
  virtual ~ITraceServices() = default;
  // Checks the raster trace of the slot (-1 current): 1 when it exists and matches the layer;
  // otherwise the trace thread starts again and the answer is 0, the reason going to the trace
  // set's reason code. Flag 1 forces a new trace, flag 2 waits for it.
  virtual int CheckIfBmpTraceExists(int flags, int slot) = 0;
  // Stops the trace thread; 1 stopped or nothing ran, 0 when it could not be stopped.
  virtual int StopTraceCalc() = 0;
  // Stops the trace thread and waits until it has ended, however long that takes; for closing,
  // where the layers go next.
  virtual void EndTraceCalc() = 0;
  // Builds the per-frame Z limits of the raster layer for the prescan; 0 with a message id on
  // failure (774 allows going on).
  virtual int InitFramesPrescanBuf(int slot, int first, int& msgId) = 0;
  // Builds the vector frame list of the trace set from the loaded toolpath; 1 built.
  virtual int InitVecFramesFromToolpath(int slot) = 0;
  // The main frame's periodic background trace check stops and starts again.
  virtual void SuspendTraceCheck() = 0;
  virtual void ResumeTraceCheck() = 0;

  // The prescan Z values of a raster frame of the work trace: buf receives ZLineStart and
  // ZLineEnd (steps from the prescan touch base), then the n values. Gives n, 0 when the frame
  // needs no prescan, negative when the values cannot be made.
  virtual int GetPrescanFrameZ(int frame, std::vector<int16_t>& buf) = 0;
};

extern ITraceServices* gTraceServices;

// The installed services, or the do-nothing ones.
ITraceServices& TraceServices();
