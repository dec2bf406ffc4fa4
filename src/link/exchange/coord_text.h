#pragma once
// The coordinate text of the command log: the controller's state record as
// ", Coord{r (x y z ) x=.., y=.., z=.., r=.., m=.., cf=.., err=..} ".
// It only formats: the spindle-load samples are taken by the work-state exchange, whether or
// not the log is on.

#include <string>

#include "link/wire/mx_state.h"

class TWorkThread;

// The inverter-record word that says the controller reports the spindle load in the state's
// fourth word.
inline constexpr int INV_SPINDLE_LOAD_WORD = 19;

// out becomes the coordinate text of s, read by the command the worker runs and the options
// of that command:
// - 'a' when the state is in absolute coordinates (0x1000), else 'r';
// - one mark per axis: end switch 0 or 1 first, then the minus or plus limit, else a blank;
// - while an edge-scan record is set z is the low half of the z word, signed, and the high
//   half follows m as ", rc=%hd"; for MCMD_VECTOR the flags' top three bits follow m as "/%d";
// - the fourth value is labelled 'a' (spindle load) in milling with spindle control on and an
//   inverter that reports the load, else 'r'.
void FormatCoordState(const TWorkThread& w, std::string& out, const TMxState& s);
