#pragma once
// The saved work state without the core's services (docs/stand-ins.md, "Without a window"):
// saving a job's work-state buffer
// fails, so a preparation that must save one fails too; no state is loaded for a file that
// opens.

#include "document/seams/work_state_services.h"

class TNullWorkStateServices : public IWorkStateServices {
 public:
  int SaveWorkStateBuf(TWorkState* buffer) override;
  void LoadWorkState(const std::string& path) override;
};
