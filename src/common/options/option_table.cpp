/*
 * Turns the option list into one constant table and checks it while compiling, so a bad row stops
 * the build instead of failing at run time. The three row macros give each kind of list entry the
 * same row type, in list order, and OptionTable hands out a span over the result, which has static
 * storage.
 */
#include "common/options/option_table.h"

#include <string_view>

#include "common/options/option_list.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

namespace {

// clang-format off
#define VORBLEN_OPT_ROW(...) VORBLEN_OPTION_ROW_OF(TOptions, __VA_ARGS__)
// One name picks the field in both the options record and the setup state, so the two must match.
// "more" is pasted after At(), which lets .Flag(...) or .MillPreset(...) chain onto the row.
#define VORBLEN_SET_ROW(name, offset, section, form, tol, min, max, def, unit, more) \
  TOptionDef(#name, &TOptions::name, CFG_##section, TCfgForm::form, TCfgTol::tol, min, max, \
             TOptDefault def, TOptUnit::unit).At(&TSetupState::name, offset) more,
// No field is bound, and the derived default makes default-setting loops such as MakeDefaultSetup
// skip the row.
#define VORBLEN_OWN_ROW(name, section) \
  TOptionDef(#name, std::monostate{}, CFG_##section, TCfgForm::Special, TCfgTol::Strict, 0, 0, \
             TOptDefault(kDerived), TOptUnit::None).OfItsOwnShape(TCfgSpecial::name),
// clang-format on

constexpr TOptionDef kOptionRows[] = {
    VORBLEN_OPTIONS(VORBLEN_OPT_ROW, VORBLEN_SET_ROW, VORBLEN_OWN_ROW)};

#undef VORBLEN_OPT_ROW
#undef VORBLEN_SET_ROW
#undef VORBLEN_OWN_ROW

constexpr bool KeyEndsWith(const TOptionDef& d, std::string_view tail) {
  return std::string_view(d.Key).ends_with(tail);
}

// Rows of one axis group stand together as _X, _Y, _Z with one range.
constexpr bool AxisGroupsWhole() {
  constexpr size_t n = std::size(kOptionRows);
  for (size_t i = 0; i < n; ++i) {
    if (kOptionRows[i].Form != TCfgForm::AxisGroup) continue;
    // The bound is tested first, so the reads at i + 1 and i + 2 stay inside the table.
    if (i + 2 >= n || !KeyEndsWith(kOptionRows[i], "_X")) return false;
    for (size_t a = 1; a < 3; ++a) {
      const TOptionDef& r = kOptionRows[i + a];
      if (r.Form != TCfgForm::AxisGroup || !KeyEndsWith(r, a == 1 ? "_Y" : "_Z") ||
          r.Min != kOptionRows[i].Min || r.Max != kOptionRows[i].Max)
        return false;
    }
    // With the loop's own step this passes the whole group: one starting at row 30 resumes at 33.
    i += 2;
  }
  return true;
}

// Setup-block ints lie whole inside the block, on their alignment, each at its own offset;
// switches take one bit each; presets are setup-block ints, whose board defaults the image holds.
constexpr bool SetupPlacesSound() {
  for (size_t i = 0; i < std::size(kOptionRows); ++i) {
    const TOptionDef& a = kOptionRows[i];
    if (a.SetupField && (a.SetupOffset % 4 != 0 || a.SetupOffset + 4 > SETUP_STATE_SIZE))
      return false;
    // Clearing the lowest set bit must leave nothing: 8 & 7 is 0, but 12 & 11 is 8 and fails.
    if (a.SetupFlag && (a.SetupFlag & (a.SetupFlag - 1)) != 0) return false;
    if (a.Preset.Set && !a.SetupField) return false;
    for (size_t j = i + 1; j < std::size(kOptionRows); ++j) {
      const TOptionDef& b = kOptionRows[j];
      // Offsets are multiples of 4 and the ints 4 bytes wide, so different offsets also rule out
      // partial overlap.
      if (a.SetupField && b.SetupField && a.SetupOffset == b.SetupOffset) return false;
      if (a.SetupFlag && a.SetupFlag == b.SetupFlag) return false;
    }
  }
  return true;
}

static_assert(OptionRowsSound(kOptionRows), "a form does not take its field, or a key repeats");
static_assert(AxisGroupsWhole(), "an axis group is not three rows _X, _Y, _Z of one range");
static_assert(SetupPlacesSound(), "an option's place in the setup block is not sound");

}  // namespace

std::span<const TOptionDef> OptionTable() { return kOptionRows; }

