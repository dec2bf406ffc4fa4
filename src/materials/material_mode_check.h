#pragma once
// Whether a method may be used now: the combined method not in a layout document, neither the
// amplitude nor the combined method on a laser machine, and not the amplitude method for a
// material in turbo mode.

// 0 when the method may be used, else the message: 576 "Mode is not supported now" or 977
// "Mode is not supported for Material "Turbo" mode".
int CheckMaterialMode(int mode, bool isTurbo);

// The same, showing a refusal in an error box captioned "Warning"; true when allowed.
bool CheckMaterialModeMsg(int mode, bool isTurbo);
