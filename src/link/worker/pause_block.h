#pragma once
// The pause handshake of a running job, in the worker object under its work lock. The user
// interface asks for a pause with IsPauseReq; the work-loop exchanges carry the request to
// the controller and take its pause and resume events back.

#include <cstdint>

struct TPauseBlock {
  int32_t MxPauseFlag = 0;     // the controller reported that it paused
  int32_t MxResumeFlag = 0;    // a resume was asked for
  int32_t RasterPause = 0;     // a raster or surface job is paused (its work time stops)
  int32_t VecPause = 0;        // a vector job is paused
  int32_t IsPauseReq = 0;      // the user asked for a pause
  int32_t IsVecChDir = 0;      // the contour's direction changes on resume
  int32_t StateEventMask = 0;  // event bits of the last pause event
  bool operator==(const TPauseBlock&) const = default;
};
