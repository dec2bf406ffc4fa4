#pragma once
// The "Impact engraving options" page apart from its window: its fields, how each is shown and
// read, the range of the maximum X speed, and OK's reading of the page up to the group check.

#include <string>
#include <vector>

#include "options/page_field_rules.h"

class TOptions;

enum : int {
  IDC_IMPACT_VMAX = 1056,
  IDC_IMPACT_FMAX = 1061,
  IDC_IMPACT_MARK_FMAX = 1601,
  IDC_IMPACT_RAMP = 1048,
  IDC_IMPACT_RAMP_TURBO = 1052,
  IDC_IMPACT_MG_CHECK = 1145,
  IDC_IMPACT_MG_CHECK_LABEL = 1436,
  IDC_IMPACT_MG_FILTER = 1053,
  IDC_IMPACT_FOPT = 1051,
  IDC_IMPACT_DIV_X = 1966,
  IDC_IMPACT_DIV_Y = 1967,
  IDC_IMPACT_DIV_Z = 1968,
  IDC_IMPACT_LD_LEVEL = 2171
};
constexpr int MSG_RAMP_FIXED = 184;
constexpr int IMPACT_VMAX_LIMIT = 10801;
// The Fopt text is read up to this many characters.
constexpr size_t FOPT_TEXT_MAX = 400;

// The X step of impact engraving in 1/16000 mm: StepX after its HStep code, shifted back by the
// X entry of the engraving tools' shift difference (gToolShiftDiff).
int ImpactXStep(const TOptions& o);
std::vector<TPageEdit> ImpactPageEdits(const TOptions& o, bool inches);
TPageState ImpactPageFill(const TOptions& o, bool inches);

// OK's reading up to the group check: the engraving tools' shift difference when the laser is
// off, then every field in order, each stored at once. A ramp length that is no whole number of
// steps is stored corrected and refused with message 184; a maximum frequency that is no number
// leaves the stored one without refusal.
TPageRefusal ReadImpactPage(TOptions& o, const TPageState& s, bool inches);

std::vector<TPageMark> ImpactPageMarks();
