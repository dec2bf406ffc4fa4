/*
 * Passes each call of the service interface straight to the global gSpindleLoad, holding no state
 * of its own.
 */
#include "toolpath/spindle_load/spindle_load_services.h"

#include "toolpath/spindle_load/spindle_load.h"

int TSpindleLoadServices::SetSpindleLoadBase(int base) { return gSpindleLoad.SetBase(base); }

void TSpindleLoadServices::AddSpindleLoadSample(const TSpindleLoadState& s) {
  gSpindleLoad.AddSample(s);
}

void TSpindleLoadServices::DropSpindleLoad() { gSpindleLoad.Drop(); }
