#pragma once
// The trace services until the trace thread is built (docs/stand-ins.md): no raster trace ever
// exists, stopping always succeeds, no prescan limits, prescan Z values or vector frames are
// built (the prescan fails without a message), and there is no background check to suspend.

#include "document/seams/trace_services.h"

class TNullTraceServices : public ITraceServices {
 public:
  int CheckIfBmpTraceExists(int flags, int slot) override;
  int StopTraceCalc() override;
  void EndTraceCalc() override;
  int InitFramesPrescanBuf(int slot, int first, int& msgId) override;
  int InitVecFramesFromToolpath(int slot) override;
  void SuspendTraceCheck() override;
  void ResumeTraceCheck() override;
  int GetPrescanFrameZ(int frame, std::vector<int16_t>& buf) override;
};
