/*
 * Chooses the trace services; the fallback calculates nothing, so stopping succeeds at once and
 * requests for frames or profiles come back empty-handed.
 */
#include "document/seams/null/core/null_trace_services.h"

ITraceServices* gTraceServices = nullptr;

ITraceServices& TraceServices() {
  static TNullTraceServices none;
  return gTraceServices ? *gTraceServices : none;
}

int TNullTraceServices::CheckIfBmpTraceExists(int, int) { return 0; }

int TNullTraceServices::StopTraceCalc() { return 1; }
void TNullTraceServices::EndTraceCalc() {}

int TNullTraceServices::InitFramesPrescanBuf(int, int, bool, bool, int& msgId) {
  // The id is cleared so that a value left from an earlier call is not taken for this failure's
  // message.
  msgId = 0;
  return 0;
}

int TNullTraceServices::InitVecFramesFromToolpath(int) { return 0; }

void TNullTraceServices::SuspendTraceCheck() {}

void TNullTraceServices::ResumeTraceCheck() {}

// The buffer is not filled; -1 is the only sign of that.
int TNullTraceServices::GetPrescanFrameZ(int, std::span<int16_t>) { return -1; }

std::unique_ptr<IWorkpieceMap> TNullTraceServices::MakeWorkpieceMap(int, int, const std::string&,
                                                                    int64_t, int64_t,
                                                                    const std::vector<Txy>&) {
  // Callers must test the returned pointer before using the map.
  return nullptr;
}
