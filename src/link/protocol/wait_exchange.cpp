/*
 * Both functions return at once and leave their arguments untouched.
 */
#include "link/protocol/wait_exchange.h"

void ProcessWaitGet() {}

void SetPausePoint(const TWaitRequest&, TVectorCtl&) {}
