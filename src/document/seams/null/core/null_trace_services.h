#pragma once
// The trace services of a core used without InstallCoreServices: no raster trace ever exists,
// stopping always succeeds, no prescan, Z profile or vector frames are made (the prescan fails
// without a message), and there is no background check to suspend.

#include "document/seams/trace_services.h"

class TNullTraceServices : public ITraceServices {
 public:
  int CheckIfBmpTraceExists(int flags, int slot) override;
  int StopTraceCalc() override;
  void EndTraceCalc() override;
  int InitFramesPrescanBuf(int slot, int first, bool resumeSaveExit, bool ask,
                           int& msgId) override;
  int InitVecFramesFromToolpath(int slot) override;
  void SuspendTraceCheck() override;
  void ResumeTraceCheck() override;
  int GetPrescanFrameZ(int frame, std::span<int16_t> buf) override;
  std::unique_ptr<IWorkpieceMap> MakeWorkpieceMap(int cell, int edgeMkm,
                                                  const std::string& fileName, int64_t width,
                                                  int64_t height,
                                                  const std::vector<Txy>& contour) override;
};
