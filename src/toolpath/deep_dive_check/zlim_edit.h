#pragma once
// "Deep dive check parameters" (dialog 970) without its window: the depth limit and the three
// dive kinds to look for, on the options record it edits ("Deep dive parameters..." edits
// XOptions itself, the result dialog's Recalculate a copy). OK stores nothing until the depth
// is right and a kind is ticked. The depth shows in the display unit: with the inch option it
// is typed and shown in inches, so that a value left as shown comes back unchanged.

#include <string>

#include "common/frame/number_stepping.h"
#include "common/options/options_record.h"

constexpr int ZLIM_DLG_ID = 970;
// Its controls.
constexpr int ZLIM_DEPTH_EDIT = 1984;
constexpr int ZLIM_SHOW_DY = 1987;     // "1. Next line Y moves"
constexpr int ZLIM_SHOW_XLINE = 1988;  // "2. Line passes"
constexpr int ZLIM_SHOW_BREAK = 1989;  // "3. Single lines"
constexpr int ZLIM_RESET = 7;

// What the controls hold.
struct TZLimForm {
  std::string Depth;
  bool ShowDy = false;
  bool ShowXLine = false;
  bool ShowBreak = false;
};

// The depth edit's stepping, range and format in the display unit.
TNumberEditParams ZLimDepthParams(bool inches);
// The unit label beside the depth: "mm", or the string table's "inch" (191).
std::string ZLimDepthUnit(bool inches);

// The controls filled from the record.
TZLimForm ZLimFormFrom(const TOptions& o, bool inches);

enum class TZLimStore {
  Stored,
  WrongDepth,  // 838 was shown: the focus goes back to the depth edit
  NoKind,      // 1099 was shown
};

// OK: a depth that is no number or lies outside 0.4..10 mm is refused with 838, no kind ticked
// with 1099, and the record stays as it was; otherwise the depth and the three kinds are stored
// into it. A depth still showing the limit in force keeps it exactly.
TZLimStore StoreZLimForm(const TZLimForm& form, bool inches, TOptions& edited);

// Reset: asks 260; on Yes the depth and the three kinds of the record take their defaults and
// the result is true.
bool ResetZLim(TOptions& edited);
