#pragma once
// The 22 switchable warnings as the Warnings list shows them: the number beside each box, its
// control, its text and the options key that holds the switch (1: the warning is shown).

#include <array>

#include "common/options/options_record.h"

struct TWarningSwitch {
  const char* Number;  // "1.1." .. "4.4."
  int CheckBox;
  const char* Text;
  int TOptions::*Key;
  bool RightColumn;  // milling and laser warnings stand in the right column
};

const std::array<TWarningSwitch, N_WARNINGS>& WarningSwitches();

// The switches a freshly made options record has: all on but the two sensor-error reports.
void SetDefaultWarningSwitches(TOptions& o);
