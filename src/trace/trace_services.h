#pragma once
// The trace's own answers to what the layer table asks of it (document/seams/trace_services.h):
// the trace check and stop of the trace thread, the vector frames of the loaded toolpath, and
// the suspension of the main frame's periodic trace check. InstallCoreServices installs them.
// The prescan limits and Z values belong to the Z prescan, not built yet: they still give the
// do-nothing answer (docs/stand-ins.md).

#include "document/seams/null_trace_services.h"

class TTraceServices final : public TNullTraceServices {
 public:
  int CheckIfBmpTraceExists(int flags, int slot) override;
  int StopTraceCalc() override;
  void EndTraceCalc() override;
  int InitVecFramesFromToolpath(int slot) override;
  void SuspendTraceCheck() override;
  void ResumeTraceCheck() override;
};

// The main frame's periodic trace check is suspended (while the next work layer is chosen).
bool IsTraceCheckSuspended();
