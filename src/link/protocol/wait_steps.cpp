/*
 * Fixed answers without any exchange: the stop and surface steps set act to ACT_NULL and return
 * false, the scan-row steps return false, and SendPrescanBuf returns 1.
 */
#include "link/protocol/wait_steps.h"

bool ProcessWaitStop(TWaitLocals&, uint8_t& act, TActData&) {
  act = ACT_NULL;
  return false;
}
bool ProcessWaitSurf(TWaitLocals&, uint8_t& act, TActData&) {
  act = ACT_NULL;
  return false;
}
bool PrepareScanRow(TWaitLocals&, const TFrame&, TActData&) { return false; }
bool ExchangeScanRow(TWaitLocals&, const TFrame&, const TActData&) { return false; }
void ProcessZPrescanBuf(TWaitLocals&, int32_t, TActData&, int32_t) {}
int SendPrescanBuf(const TActData&) { return 1; }
