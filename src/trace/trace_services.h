#pragma once
// The trace's own answers to what the layer table asks of it (document/seams/trace_services.h):
// the trace check and stop of the trace thread, the vector frames of the loaded toolpath, and
// the suspension of the main frame's periodic trace check, the workpiece map of a crop. The Z prescan, which needs the work
// execution, answers the rest (work/prescan/prescan_services.h, installed by
// InstallCoreServices), so this part alone cannot be made.

#include "document/seams/trace_services.h"

class TTraceServices : public ITraceServices {
 public:
  int CheckIfBmpTraceExists(int flags, int slot) override;
  int StopTraceCalc() override;
  void EndTraceCalc() override;
  int InitVecFramesFromToolpath(int slot) override;
  void SuspendTraceCheck() override;
  void ResumeTraceCheck() override;
  std::unique_ptr<IWorkpieceMap> MakeWorkpieceMap(int cell, int edgeMkm,
                                                  const std::string& fileName, int64_t width,
                                                  int64_t height,
                                                  const std::vector<Txy>& contour) override;
};

// The main frame's periodic trace check is suspended (while the next work layer is chosen).
bool IsTraceCheckSuspended();
