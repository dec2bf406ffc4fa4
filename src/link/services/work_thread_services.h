#pragma once
// The work thread's own answers to what the layer table asks of it
// (document/seams/work_thread_services.h), from gWorkThread under its work lock.
// InstallCoreServices installs them.

#include "document/seams/work_thread_services.h"

class TWorkThreadServices final : public IWorkThreadServices {
 public:
  bool IsWorkRunning(bool withResumeDialog) override;
  int GetWorkLyrSlot() override;
  void SetWorkLyr(const TLayer* layer) override;
  void SetTaskTrace(const TLayer& layer) override;
  void LogUi(const char* text) override;
  uint32_t GetResumeFlags() override;
};
