/*
 * Turns words of the level-control record into the page's texts and back, and derives the labels'
 * marks and the hints from them. The field table drives both directions, with Scale linking the
 * stored integer to the number shown. Presets are never kept: each comparison builds a fresh one
 * from the kind in the low byte of word 13. After words 0..12 change, UpdateZCtlCustomMark must
 * run again for the custom mark to be right.
 */
#include "options/zctl_fields.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "options/field_parse.h"
#include "options/opt_page_format.h"

namespace {

// Word 13 is left out because it holds the mark itself.
constexpr int kZCtlPresetWords = 13;  // words 0..12 follow the kind's preset
// This lies below the 32-bit maximum of 2147483647, so the rounded value still fits; with a Scale
// of 1e6, texts up to 2000 pass.
constexpr double kZCtlLargest = 2e9;  // a scaled value beyond this is no value of the record

}  // namespace

// The order must match ZCtlKindOfItem and ZCtlItemOfKind, which use the positions 0, 1 and 2 as
// numbers.
const char* const ZCtlKindNames[N_ZCTL_KINDS] = {"T2", "T1", "LD"};

// The index skips 13, so a position in this list is not a word number; use FindZCtlField for that.
// Word 24 must stay before word 25, because ReadZCtlFields raises the second to the first as soon
// as it has read it.
const std::vector<TZCtlField>& ZCtlFields() {
  static const std::vector<TZCtlField> fields = {
      {0, 1395, " 1.1. R_LIM =", 1e6, "%.3lf", 0.1, 0.5, 0.1, 99, "%.3lf", "Ri       (0.1 .. 100)"},
      {1, 1384, " 1.2. R_PROP =", 1e6, "%.3lf", 0.05, 0.1, 0, 99, "%.3lf", "Ri       (0.0 .. 100)"},
      {2, 1386, " 1.3. R_SUM =", 1e6, "%.5lf", 0.0001, 0.001, 0, 99, "%.5lf",
       "Ri       (0.0 .. 100)"},
      {3, 1727, " 1.4. R_DELTA =", 1e6, "%.3lf", 0.05, 0.1, 0, 99, "%.3lf",
       "Ri       (0.1 .. 100)"},
      {4, 1410, " 1.5. T_REQ =", 0, "%d", 1, 5, 40, 340, "%d", "mks    (40 .. 340)"},
      {5, 1390, " 1.6. N_FILTER =", 0, "%d", 1, 1, 1, 9, "%d", "1..9 (1=no filter)"},
      {6, 1720, " 1.7. N_ZCTL =", 0, "%d", 1, 5, 0, 10000, "%d", nullptr},
      {7, 1391, " 1.8. N_CTL =", 0, "%d", 1, 5, 1, 1000, "%d", nullptr},
      {8, 1388, " 1.9. R_OUTSURF =", 0, "%d", 1, 10, 1, 10000, "%d", "Ri (0..10000), 0=off"},
      {9, 1393, "1.10. N_OUTSURF =", 0, "%d", 1, 10, 0, 10000, "%d", nullptr},
      {10, 1728, "1.11. R_OUT =", 0, "%d", 1, 10, 1, 10000, "%d", "Ri (0..10000), 0=off"},
      {11, 1731, "1.12. N_OUT =", 0, "%d", 1, 10, 0, 10000, "%d", nullptr},
      {12, 1403, "1.13. R_TOUCH =", 0, "%d", 1, 5, 1, 100, "%d", "Ri       (1..100)"},
      {14, 1396, "2.1. T0 =", 0, "%d", 10, 100, 0, 10000, "%d", "mks"},
      {15, 1401, "2.2. KT =", 1024, "%.2lf", 0.01, 0.1, 0, 5, "%.2lf", nullptr},
      {16, 1404, "2.3. A_MAX =", 1000, "%.3lf", 0.1, 0.5, 4, 20, "%.3lf", nullptr},
      {17, 1406, "2.4. TEST_IMP =", 0, "%d", 1, 5, 20, 2000, "%.0lf", "mks"},
      {18, 1408, "2.5. Z_MOVE =", 1000, "%.1lf", 1, 10, 20, 500, "%.1lf", nullptr},
      {19, 1409, "2.6. TD_L =", 0, "%d", 10, 100, 0, 50000, "%d", "mks"},
      {20, 1532, "2.7. TH_MIN =", 0, "%d", 1, 5, 4, 95, "%d", nullptr},
      {21, 1534, "2.8. TH_MAX =", 0, "%d", 1, 5, 4, 95, "%d", "mks"},
      {22, 1536, "2.9. TD =", 0, "%d", 10, 100, 1, 5000, "%d", "mks"},
      {23, 1419, "2.11. TEST_DAT =", 0, "%d", 1, 1, 0, 1, "%d", "(0,1)"},
      {24, 1420, "2.12. DTH_AMIN =", 1000, "%.3lf", 0.1, 1, 1, 10, "%.3lf", nullptr},
      {25, 1421, "2.13. DTH_AMAX =", 1000, "%.3lf", 0.1, 1, 1, 10, "%.3lf", nullptr},
      {26, 1422, "2.14. ESW_Y01 =", 0, "%d", 1, 1, 0, 2, "%d", "(0:Y0, 1:Y1, 2:Y0,1)"},
  };
  return fields;
}

const TZCtlField* FindZCtlField(int index) {
  for (const TZCtlField& f : ZCtlFields())
    if (f.Index == index) return &f;
  return nullptr;
}

std::string FormatZCtlField(const TZCtlField& f, int32_t value) {
  return FormatNumber(f.Format, f.Scale > 0 ? value / f.Scale : value);
}

// With KT's Scale of 1024, "1.50" is stored as 1536, and "1.01" gives 1034.24, stored as 1034. The
// arrows' Min and Max are not checked here; ReadZCtlFields runs the record check after all fields
// are read.
std::optional<int32_t> ParseZCtlField(const TZCtlField& f, const std::string& text) {
  if (f.Scale <= 0) return ReadWhole(text);
  const auto v = ReadDecimal(text);
  if (!v || std::fabs(*v * f.Scale) > kZCtlLargest) return std::nullopt;
  return RoundHalfAway(*v * f.Scale);
}

int ZCtlKindOfItem(int item) {
  if (item == 1) return ZCTL_KIND_T1;
  if (item == 2) return ZCTL_KIND_LD;
  return ZCTL_KIND_T2;
}

int ZCtlItemOfKind(int kindWord) {
  // Only the low byte names the kind, so bits above it do not change the item.
  const int kind = kindWord & 0xFF;
  if (kind == ZCTL_KIND_LD) return 2;
  if (kind == ZCTL_KIND_T1) return 1;
  return 0;
}

// The preset is built in a record of its own and only its first 14 words are copied, so words from
// 14 on keep what the user has set.
void ApplyZCtlKindPreset(TZCtlParams& p, int kind) {
  TZCtlParams preset;
  SetDefaultZCtlParams(preset, kind);
  std::copy(preset.Val.begin(), preset.Val.begin() + ZW_KIND + 1, p.Val.begin());
}

bool ZCtlDiffersFromPreset(const TZCtlParams& p, int index) {
  if (index < 0 || index > ZW_KIND) return false;
  TZCtlParams preset;
  SetDefaultZCtlParams(preset, p.Val[ZW_KIND] & 0xFF);
  return p.Val[static_cast<size_t>(index)] != preset.Val[static_cast<size_t>(index)];
}

// Counting word 13 here would make a set mark differ from the preset and so keep itself set for
// good.
void UpdateZCtlCustomMark(TZCtlParams& p) {
  bool differs = false;
  for (int i = 0; i < kZCtlPresetWords; ++i) differs = differs || ZCtlDiffersFromPreset(p, i);
  if (differs)
    p.Val[ZW_KIND] |= ZCTL_MODIFIED_BIT;
  else
    p.Val[ZW_KIND] &= ~ZCTL_MODIFIED_BIT;
}

// Stripping first keeps repeated calls from piling up stars: "2.1. T0 = *" stays the same when
// marked and becomes "2.1. T0 =" when not.
std::string ZCtlMarkedLabel(const std::string& text, bool marked) {
  std::string out = text;
  while (!out.empty() && (out.back() == '*' || out.back() == ' ')) out.pop_back();
  return marked ? out + " *" : out;
}

double ZCtlTrackingSpeed(const TZCtlParams& p, const TOptions& o, bool laser) {
  // The time between two Z steps in ms. A period of 0 or less ends in the return below, ahead of
  // the division.
  const double t = std::max(p.Val[ZW_N_ZCTL], 1) * 0.001 * p.Val[ZW_T_REQ];
  if (t <= 0.0001) return 0;
  int word = laser ? o.HStepLaser : o.HStepImpact;
  // For this kind a valid Z code of its own replaces the tool's, whether or not laser is set. The
  // change is made in a local copy of the word.
  if ((p.Val[ZW_KIND] & 0xFF) == ZCTL_KIND_LD && IsValidDividerCode(o.HStepLaserZ_Ld))
    SetAxisNibble(word, AXIS_Z, o.HStepLaserZ_Ld);
  std::array<int, 4> diff{};
  GetAxisShiftDiff(o.HStep, word, diff);
  int64_t step = static_cast<int64_t>(o.StepZ) >> GetAxisNibble(o.HStep, AXIS_Z);
  const int shift = diff[AXIS_Z];
  // C++ does not define shifts by a negative count, hence the two directions: a step of 40 becomes
  // 160 for a shift of 2 and 10 for -2. The 64-bit type leaves room for 15 more bits.
  step = shift >= 0 ? step << std::min(shift, 15) : step >> std::min(-shift, 15);
  // The step counts sixteenths of a micrometre, and micrometres per ms equal mm/s. A step of 160
  // every 1 ms is 10 micrometres per ms, or 600 mm/min.
  return static_cast<double>(step) * 0.0625 * 60 / t;
}

// A count of 0 is timed as one period: n = 0 with tReq = 100 gives "0.100 ms", and n = 20 with
// tReq = 150 gives "3.000 ms".
std::string ZCtlTimeHint(int n, int tReq, int times) {
  return FormatNumber("%.3lf ms", std::max(n, 1) * 0.001 * times * tReq);
}

std::string ZCtlSpeedHint(double mmPerMin) { return FormatNumber("%.1lf mm/min", mmPerMin); }
