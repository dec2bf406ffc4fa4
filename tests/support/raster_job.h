#pragma once
// A raster engraving for tests of the work loop: a layer holding a small halftoned picture
// (a grey ramp through an ordered dither, so rows differ in dots and runs), and its raster
// trace in the trace set: a start frame, then for every picture row a move to the row's start
// and a line over it, the direction alternating, and the end frame. One motor step a pixel and
// no ramps, so a line's ends are its pixel span. Without Build the trace holds only the start
// and the end frame. The trace set is emptied and its key given back when the object goes.

#include <cstdint>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer.h"
#include "link/worker/work_thread.h"
#include "trace/frames/frame.h"

class TRasterJob {
 public:
  TRasterJob();
  ~TRasterJob();
  TRasterJob(const TRasterJob&) = delete;
  TRasterJob& operator=(const TRasterJob&) = delete;

  // The picture (width × rows pixels) and its trace.
  void Build(int width, int rows);
  // Replaces frame i of the trace.
  void SetFrame(int i, const TFrame& frame);
  // The engraving task of the worker (SetEngravingTask) with this layer as its work layer.
  void Attach(TWorkThread& w, const TOptions& o);

  // The frames of the trace, as the trace set holds them.
  const std::vector<TFrame>& Frames() const { return FrameList; }
  // The dot row the row builder packs for frame i with the lead-in given.
  std::vector<uint8_t> PackedRow(int i, int32_t nPreImp) const;

  TLayer Layer;

 private:
  void Install();

  std::vector<uint8_t> Pixels;
  std::vector<TFrame> FrameList;
  int32_t SavedKey[3] = {};
};
