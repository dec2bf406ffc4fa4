/*
 * Forwards the document's two requests to the free functions: loads run with reporting on, and a
 * null buffer saves nothing and gives 0.
 */
#include "work/wstate/work_state_doc_services.h"

#include "work/wstate/work_state_buf.h"
#include "work/wstate/work_state_load.h"

void TWorkStateDocServices::LoadWorkState(const std::string& path) {
  ::LoadWorkState(path.c_str(), 1);
}

int TWorkStateDocServices::SaveWorkStateBuf(TWorkState* buffer) {
  return buffer ? ::SaveWorkStateBuf(*buffer, 0) : 0;
}
