/*
 * Both calls ignore their arguments and keep nothing between them.
 */
#include "toolpath/services/spindle_load_stand_in.h"

int TSpindleLoadStandIn::SetSpindleLoadBase(int) { return 0; }

void TSpindleLoadStandIn::AddSpindleLoadSample(const TSpindleLoadState&) {}
