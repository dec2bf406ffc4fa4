#include "shell/core_services.h"

#include "link/worker/work_thread_services.h"
#include "trace/frame_set_services.h"

void InstallCoreServices() {
  static TFrameSetServices frameSet;
  static TWorkThreadServices workThread;
  gFrameSetServices = &frameSet;
  gWorkThreadServices = &workThread;
}
