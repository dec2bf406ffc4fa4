#include "trace/trace_services.h"

std::unique_ptr<IWorkpieceMap> TTraceServices::MakeWorkpieceMap(int, int, const std::string&,
                                                                int64_t, int64_t,
                                                                const std::vector<Txy>&) {
  return nullptr;
}
