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

// The shared block after an exchange that worked without the lock on a copy taken as read and
// left as result: each field the exchange changed takes its value, the others keep what the
// window set meanwhile, so that a pause or resume the user asked for during the exchange is not
// written over.
inline void MergePauseBlock(const TPauseBlock& read, const TPauseBlock& result,
                            TPauseBlock& shared) {
  const auto take = [](int32_t before, int32_t after, int32_t& kept) {
    if (after != before) kept = after;
  };
  take(read.MxPauseFlag, result.MxPauseFlag, shared.MxPauseFlag);
  take(read.MxResumeFlag, result.MxResumeFlag, shared.MxResumeFlag);
  take(read.RasterPause, result.RasterPause, shared.RasterPause);
  take(read.VecPause, result.VecPause, shared.VecPause);
  take(read.IsPauseReq, result.IsPauseReq, shared.IsPauseReq);
  take(read.IsVecChDir, result.IsVecChDir, shared.IsVecChDir);
  take(read.StateEventMask, result.StateEventMask, shared.StateEventMask);
}
