#pragma once
// The entries of a vector block: from the toolpath's lines (vector and milling work) or from
// the frames of the contour (a contour task), with the lead-in and the rest of the paused move
// of a block that resumes a paused job.

#include <cstdint>
#include <string>

#include "link/wire/work_loop_data.h"
#include "link/work_state/vector_ctl.h"
#include "link/work_state/work_offsets.h"

// Command codes of vector entries made here.
enum : uint8_t {
  VCMD_COOLANT_ON = 72,
  VCMD_END = '^',
  VCMD_PEN_DOWN_RESUME = 253,
  VCMD_FEED = 254
};

// What the block is built from, copied from the worker under the work lock.
struct TVecBlockJob {
  bool Contour = false;     // a contour task (TR_CONT)
  bool VecLyrWork = false;  // vector layer work in engraving mode
  bool Milling = false;     // milling work mode
  bool VectorsXY = false;   // the command block carries MC_VECTORSXY: no z in the paused move
  int32_t ZCtlMode = 0;
  int32_t MillEndSel = -1;  // last line of the selected range, -1 none
  TStepPt Wpz;              // the workpiece zero point, steps
  int32_t SpindleAccelMs = 0;
};

// What a block is to hold: its first line or frame, the count of lines or frames it may take
// (nvec before any lead-in), the contour's frame count and direction, and whether it resumes.
struct TVecBlockPlan {
  int32_t Start = 0;
  int32_t Remaining = 0;
  int32_t NFrames = 0;
  bool Back = false;
  bool Resume = false;
};

// Fills the entries, StartFrame and NVec of av from the toolpath, with AF_RESUME when the
// first line is the rest of the paused move. False when a line cannot be read.
bool BuildToolpathEntries(const TVecBlockJob& job, const TVectorCtl& vc, const TVecBlockPlan& plan,
                          TActVec& av, std::string& log);
// The same from the contour's frames, with AF_VECDIRBACK when it runs backwards. False when a
// frame cannot be read.
bool BuildContourEntries(const TVecBlockJob& job, const TVectorCtl& vc, const TVecBlockPlan& plan,
                         TActVec& av, std::string& log);
// The log text of a block.
std::string FormatVecBlock(const TActVec& av, int32_t resumeFrame);
