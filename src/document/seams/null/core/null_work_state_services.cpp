/*
 * Sends work-state calls to the object in gWorkStateServices or, while that pointer is null, to
 * one shared fallback that ignores its arguments.
 */
#include "document/seams/null/core/null_work_state_services.h"

IWorkStateServices* gWorkStateServices = nullptr;

IWorkStateServices& WorkStateServices() {
  static TNullWorkStateServices none;
  return gWorkStateServices ? *gWorkStateServices : none;
}

int TNullWorkStateServices::SaveWorkStateBuf(TWorkState*) { return 0; }

void TNullWorkStateServices::LoadWorkState(const std::string&) {}
