#pragma once
// The probe sequence of the magnet tests: each probe sends its parameters to the controller
// (MCMD_TEST) and runs the acquisition for its time; the sweep tests step through amplitudes
// or frequencies and keep each probe's result in the probe table.

#include <cstdint>

// Fills gMgTest's FACtl block and runs MCMD_TEST (its error shown); the command's result.
int StartMgTestCmd(int faCmd, int f, int a, int tImp, int tReq, int isMgUp);
// Advances the sequence (init: from its start): true while it goes on or has ended normally,
// false when a probe failed its check.
bool DoProbes(bool init);
// The sensor units of a raw value: TSensorPrec / 4096 (1 when the controller sent 0).
double MgSensorScale();
