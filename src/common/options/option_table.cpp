#include "common/options/option_table.h"

#include <string_view>
#include <type_traits>

#include "common/options/option_list.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

namespace {

// clang-format off
#define VORBLEN_OPT_ROW(type, name, section, form, tol, min, max, def, unit, more) \
  TOptionDef(#name, &TOptions::name, CFG_##section, TCfgForm::form, TCfgTol::tol, min, max, \
             TOptDefault def, TOptUnit::unit) more,
#define VORBLEN_SET_ROW(name, offset, section, form, tol, min, max, def, unit, more) \
  TOptionDef(#name, &TOptions::name, CFG_##section, TCfgForm::form, TCfgTol::tol, min, max, \
             TOptDefault def, TOptUnit::unit).At(&TSetupState::name, offset) more,
#define VORBLEN_SPEC_ROW(name, section) \
  TOptionDef(#name, std::monostate{}, CFG_##section, TCfgForm::Special, TCfgTol::Strict, 0, 0, \
             TOptDefault(kDerived), TOptUnit::None).OfItsOwnShape(TCfgSpecial::name),
// clang-format on

constexpr TOptionDef kOptionRows[] = {
    VORBLEN_OPTIONS(VORBLEN_OPT_ROW, VORBLEN_SET_ROW, VORBLEN_SPEC_ROW)};

#undef VORBLEN_OPT_ROW
#undef VORBLEN_SET_ROW
#undef VORBLEN_SPEC_ROW

template <class T>
constexpr bool Holds(const TOptionDef& d) {
  return std::holds_alternative<T TOptions::*>(d.Field);
}

// The field's type is the one the form's walker call takes.
constexpr bool FormFitsField(const TOptionDef& d) {
  switch (d.Form) {
    case TCfgForm::Int16: return Holds<int16_t>(d);
    case TCfgForm::Hex8: return Holds<unsigned>(d);
    case TCfgForm::Real: return Holds<double>(d) && d.RealDecimals > 0;
    case TCfgForm::Text:
    case TCfgForm::GNoiseMask: return Holds<std::string>(d);
    case TCfgForm::Special: return std::holds_alternative<std::monostate>(d.Field);
    case TCfgForm::None: return !std::holds_alternative<std::monostate>(d.Field);
    default: return Holds<int>(d);
  }
}

constexpr bool KeyEndsWith(const TOptionDef& d, std::string_view tail) {
  return std::string_view(d.Key).ends_with(tail);
}

// Rows of one axis group stand together as _X, _Y, _Z with one range.
constexpr bool AxisGroupsWhole() {
  constexpr size_t n = std::size(kOptionRows);
  for (size_t i = 0; i < n; ++i) {
    if (kOptionRows[i].Form != TCfgForm::AxisGroup) continue;
    if (i + 2 >= n || !KeyEndsWith(kOptionRows[i], "_X")) return false;
    for (size_t a = 1; a < 3; ++a) {
      const TOptionDef& r = kOptionRows[i + a];
      if (r.Form != TCfgForm::AxisGroup || !KeyEndsWith(r, a == 1 ? "_Y" : "_Z") ||
          r.Min != kOptionRows[i].Min || r.Max != kOptionRows[i].Max)
        return false;
    }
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
    if (a.SetupFlag && (a.SetupFlag & (a.SetupFlag - 1)) != 0) return false;
    if (a.Preset.Set && !a.SetupField) return false;
    for (size_t j = i + 1; j < std::size(kOptionRows); ++j) {
      const TOptionDef& b = kOptionRows[j];
      if (a.SetupField && b.SetupField && a.SetupOffset == b.SetupOffset) return false;
      if (a.SetupFlag && a.SetupFlag == b.SetupFlag) return false;
    }
  }
  return true;
}

constexpr bool KeysUnique() {
  for (size_t i = 0; i < std::size(kOptionRows); ++i)
    for (size_t j = i + 1; j < std::size(kOptionRows); ++j)
      if (std::string_view(kOptionRows[i].Key) == kOptionRows[j].Key) return false;
  return true;
}

constexpr bool FormsFit() {
  for (const TOptionDef& d : kOptionRows)
    if (!FormFitsField(d)) return false;
  return true;
}

static_assert(FormsFit(), "an option's form does not take its field's type");
static_assert(AxisGroupsWhole(), "an axis group is not three rows _X, _Y, _Z of one range");
static_assert(SetupPlacesSound(), "an option's place in the setup block is not sound");
static_assert(KeysUnique(), "two options share a key");

}  // namespace

std::span<const TOptionDef> OptionTable() { return kOptionRows; }

void SetOptionDefault(const TOptionDef& d, TOptions& o, int boardIC) {
  if (d.Default.Derived) return;
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::string TOptions::*>) {
          o.*field = d.Default.Text;
        } else if constexpr (!std::is_same_v<F, std::monostate>) {
          using T = std::remove_reference_t<decltype(o.*field)>;
          o.*field = static_cast<T>(d.Default.For(boardIC));
        }
      },
      d.Field);
}

void CopyOption(const TOptionDef& d, TOptions& dst, const TOptions& src) {
  std::visit(
      [&](auto field) {
        if constexpr (!std::is_same_v<decltype(field), std::monostate>) dst.*field = src.*field;
      },
      d.Field);
}

bool SameOption(const TOptionDef& d, const TOptions& a, const TOptions& b) {
  return std::visit(
      [&](auto field) {
        if constexpr (std::is_same_v<decltype(field), std::monostate>) {
          return true;
        } else {
          return a.*field == b.*field;
        }
      },
      d.Field);
}
