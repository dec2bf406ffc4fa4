#pragma once
// What the layer table and the preparation of work ask of the engraving trace: the check that
// a raster layer's trace exists (which starts the trace thread again when it does not),
// stopping the trace thread, the prescan limits, the vector frames built from the loaded
// toolpath, and the main frame's periodic background check of the trace; the machine link asks
// it for the Z profile of a raster frame. Without an installed implementation the do-nothing
// version (null/null_trace_services.h) finds no trace and builds nothing. The trace set itself is
// asked through frame_set_services.h.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/math/geometry.h"
#include "raster/transforms/picture_writers.h"

// A byte map over the workpiece held by the trace builder in a mapped working file, which goes
// with it: 255 where a picture stays, 0 where it is blacked out.
class IWorkpieceMap {
 public:
  virtual ~IWorkpieceMap() = default;
  virtual TByteMapView View() const = 0;
  // The outline of the largest region kept, in micrometres on the workpiece; empty when there
  // is none. The map is spent: its cells are marked by the walk.
  virtual std::vector<Txy> TakeOutline() = 0;
};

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
  // Prepares the Z prescan of the raster layer (slot -1 current) from its start frame on: 1
  // ready; 0 with the reason in msgId (a string id; 774 the feed was lowered to the one asked
  // for, -10 the user refused it, -100 nothing shown). resumeSaveExit: the job resumes one
  // saved at exit and keeps its reference Z; ask: a lowered feed is asked for first.
  virtual int InitFramesPrescanBuf(int slot, int first, bool resumeSaveExit, bool ask,
                                   int& msgId) = 0;
  // Builds the vector frame list of the trace set from the loaded toolpath; 1 built.
  virtual int InitVecFramesFromToolpath(int slot) = 0;
  // The main frame's periodic background trace check stops and starts again.
  virtual void SuspendTraceCheck() = 0;
  virtual void ResumeTraceCheck() = 0;

  // The Z profile of a raster frame of the work trace: buf (room for 804 values) receives
  // ZLineStart and ZLineEnd (Z steps from the job's reference Z), then the n increments. Gives
  // n, 0 when the frame needs no profile, negative when none can be made. Runs on the work
  // thread while the controller waits: it allocates nothing.
  virtual int GetPrescanFrameZ(int frame, std::span<int16_t> buf) = 0;

  // The map of a workpiece of width x height (1/16000 mm) in cells of cell (1/16000 mm), in the
  // data folder's working file fileName: (width / cell) + 1 columns and (height / cell) + 1
  // rows, cell (i, j) covering the workpiece from (i x cell, j x cell). Cells outside the
  // contour (micrometres; used when it has more than 2 points) are 0, and the 255 region is
  // eroded by edgeMkm (micrometres) from the contour and the map's border. Null when the map
  // cannot be made.
  virtual std::unique_ptr<IWorkpieceMap> MakeWorkpieceMap(int cell, int edgeMkm,
                                                          const std::string& fileName,
                                                          int64_t width, int64_t height,
                                                          const std::vector<Txy>& contour) = 0;
};

extern ITraceServices* gTraceServices;

// The installed services, or the do-nothing ones.
ITraceServices& TraceServices();
