#include "link/protocol/wait_exchange.h"

void ProcessWaitGet() {}

int SendAction(uint8_t, const TActData&) { return 0; }

void SetPausePoint(const TWaitRequest&, TVectorCtl&) {}
