#pragma once
// The logic of the "Set tool height" dialog (969), which the window shows after a tool-height
// measure: what its texts say and whether "Adjust tool" may be pressed, and the question asked
// before an adjustment when the workpiece zero point moved since the last one.

#include <cstdint>
#include <string>

constexpr int SWTOOL_DLG_CAPTION = 969;
constexpr int SWTOOL_FIRST_TOOL = 6;    // control and answer "First tool"
constexpr int SWTOOL_ADJUST_TOOL = 7;   // control and answer "Adjust tool"
constexpr int SWTOOL_EXPLAIN_TEXT = 1964;
constexpr int SWTOOL_DIFF_TEXT = 1965;

struct TSwToolAdjTexts {
  std::string Caption;
  std::string Explain;      // text 1964: why "Adjust tool" is not possible; empty otherwise
  std::string Difference;   // text 1965: the measured difference; empty when not possible
  bool AdjustEnabled = false;
  bool operator==(const TSwToolAdjTexts&) const = default;
};

// measuredZ: the measured tool Z (steps); diffMm: its difference to the previous tool (mm).
TSwToolAdjTexts MakeSwToolAdjTexts(int32_t measuredZ, double diffMm);

// "Adjust tool" pressed: true when the dialog ends with 7. When the workpiece zero point's Z
// changed since the last adjustment the operator is asked (368, default No); No keeps the
// dialog open.
bool ConfirmSwToolAdjust();
