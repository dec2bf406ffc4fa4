#pragma once
// A trace thread whose build cannot be stopped, for the operations that must not drop the
// layers under it. Counts the stops asked for and the waits for its end.

#include "document/seams/null/core/null_trace_services.h"
#include "support/installed_seam.h"

class TUnstoppableTrace final : public TNullTraceServices {
 public:
  int StopTraceCalc() override {
    ++Stops;
    return 0;
  }
  void EndTraceCalc() override { ++Ends; }
  int Stops = 0;
  int Ends = 0;

 private:
  TInstalledSeam<ITraceServices> Installed{gTraceServices, this};
};
