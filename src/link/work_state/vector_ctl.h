#pragma once
// Where a paused vector job or contour resumes: the main frame's vector-control record. The
// waiting-state exchange works on a copy and writes it back when its exchange succeeded; the
// pause point fills it while a job runs and a loaded work state rebuilds it before one starts.
// In the worker object, under the work lock.

#include <cstdint>

#include "document/seams/toolpath_services.h"

// What the toolpath's G-code state at the resume line tells the resume lead-in.
using TResumeGState = TToolpathGState;

struct TVectorCtl {
  bool IsVecBack = false;  // the contour runs backwards
  int32_t ResumeFrame = -1;  // the line or frame to resume at; -1 none
  int32_t PauseX = 0, PauseY = 0, PauseZ = 0;  // the pause position, steps
  TResumeGState GState;  // the G-code state at the resume frame
  // Spindle M-code and speed saved at the pause.
  int32_t SpindleM = 0;
  int32_t SpindleS = 0;
  bool operator==(const TVectorCtl&) const = default;
};
