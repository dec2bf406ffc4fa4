#pragma once
// The work thread's services for a core used without InstallCoreServices (the program and its
// tests always install the work thread's own): no command ever runs, the work layer and the
// task's trace go nowhere, and nothing is logged.

#include "document/seams/work_thread_services.h"

class TNullWorkThreadServices : public IWorkThreadServices {
 public:
  bool IsWorkRunning(bool withResumeDialog) override;
  int GetWorkLyrSlot() override;
  void SetWorkLyr(const TLayer* layer) override;
  void SetTaskTrace(const TLayer& layer) override;
  void LogUi(const char* text) override;
  uint32_t GetResumeFlags() override;
};
