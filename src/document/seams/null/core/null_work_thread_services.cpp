/*
 * Hands out the installed work-thread object, or a static fallback that reports an idle thread and
 * discards what it is told.
 */
#include "document/seams/null/core/null_work_thread_services.h"

IWorkThreadServices* gWorkThreadServices = nullptr;

IWorkThreadServices& WorkThreadServices() {
  static TNullWorkThreadServices none;
  return gWorkThreadServices ? *gWorkThreadServices : none;
}

bool TNullWorkThreadServices::IsWorkRunning(bool) { return false; }

// A negative answer, so it cannot match a slot index counted from 0.
int TNullWorkThreadServices::GetWorkLyrSlot() { return -1; }

void TNullWorkThreadServices::SetWorkLyr(const TLayer*) {}

void TNullWorkThreadServices::SetTaskTrace(const TLayer&) {}

void TNullWorkThreadServices::LogUi(const char*) {}

uint32_t TNullWorkThreadServices::GetResumeFlags() { return 0; }
