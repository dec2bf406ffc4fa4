/*
 * ProcessWorkGet returns at once and changes no state.
 */
#include "link/protocol/work_exchange.h"

void ProcessWorkGet() {}
