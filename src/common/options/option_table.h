#pragma once
// The description of every option the record holds (option_list.h), row by row: its key and
// the form the configuration file gives it, its range, its default on each board family, its
// unit and label, and where the controller's setup block carries it. The configuration reader
// and writer, the defaults, the copy of the machine part, the milling presets, the setup block
// and its check all walk these rows; an options page finds an option's key, range, unit and
// label here and reaches its value through OptionValue. The scanner and milling model blocks
// have tables of their own of the same rows.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "common/config/config_sections.h"

class TOptions;
struct TSetupState;

// How the configuration file holds an option; each names the walker call that reads and writes it.
enum class TCfgForm : uint8_t {
  Int, Int16, Unsigned, Bool,
  IntCapped,    // read up to CFG_FREQ_READ_MAX, then lowered to the range's top
  IntReadHex, Hex8, DividerWord, RealInt, Real, StepMm,
  AxisGroup,    // three rows _X, _Y, _Z read as one group that stops at its first bad axis
  IntToZLimit,  // an int from the range's bottom up to the level-control record's Z limit
  ReliefStep,   // a real number between the relief's smallest and largest scan step
  WrittenOnly, Port, Text, GNoiseMask,
  Special,      // read and written by hand (a OWN row)
  None,         // not in the configuration file
};

// The highest value the file may give an IntCapped option.
constexpr int CFG_FREQ_READ_MAX = 20000;

// The OWN rows, by name.
enum class TCfgSpecial : uint8_t {
  None, Version, Fopt, MillDriveMap, MillMdlOpt, InvModels, CurInvModel, ScanOpt, ZCtl, MDrive,
  IsShowInfo, MgTestOpt,
};

enum class TOptUnit : uint8_t {
  None,     // a switch, a mode, a count, or a unit not stated
  Fine,     // 1/16000 mm
  Mkm,      // micrometres
  MkmPerS,  // micrometres per second
  Mm, Ms, Mks,
  Hz10,     // 0.1 Hz
  MmPerS2, Percent, Rpm, Mb,
};

// A default that code derives from other values (the board's divider limits, the drive
// variant, the work mode): the table leaves it alone.
struct TDerivedDefault {};
constexpr TDerivedDefault kDerived{};

struct TOptDefault {
  double K = 0, M = 0;  // on board families K (BoardIC 0) and M (any other)
  const char* Text = nullptr;
  bool Derived = false;

  constexpr TOptDefault(int v) : K(v), M(v) {}
  constexpr TOptDefault(int k, int m) : K(k), M(m) {}
  constexpr TOptDefault(double v) : K(v), M(v) {}
  constexpr TOptDefault(const char* text) : Text(text) {}
  constexpr TOptDefault(TDerivedDefault) : Derived(true) {}
  constexpr double For(int boardIC) const { return boardIC == 0 ? K : M; }
};

// What the milling drive presets (MDriveType 1, the light mill, and 2, the mill) set.
struct TMillPreset {
  bool Set = false;
  int LightK = 0, LightM = 0, MillK = 0, MillM = 0;
  constexpr int For(int mDriveType, int boardIC) const {
    if (mDriveType == 1) return boardIC == 0 ? LightK : LightM;
    return boardIC == 0 ? MillK : MillM;
  }
};

// A row of the record R: the options record itself, or one of its blocks.
template <class R>
using TOptFieldOf = std::variant<std::monostate, int R::*, int16_t R::*, unsigned R::*,
                                 double R::*, std::string R::*>;

template <class R>
struct TOptionRow {
  constexpr TOptionRow(const char* key, TOptFieldOf<R> field, unsigned section, TCfgForm form,
                       TCfgTol tol, double min, double max, TOptDefault def, TOptUnit unit)
      : Key(key), Field(field), Section(section), Form(form), Tol(tol), Min(min), Max(max),
        Default(def), Unit(unit) {}

  const char* Key;
  TOptFieldOf<R> Field;
  unsigned Section;  // a CFG_ bit; CFG_NOT_IN_FILE without a key
  TCfgForm Form;
  TCfgTol Tol;
  double Min, Max;  // a text's length; no range when Min == Max
  TOptDefault Default;
  TOptUnit Unit;
  TCfgSpecial Special = TCfgSpecial::None;
  int32_t TSetupState::*SetupField = nullptr;  // the setup block's int, at SetupOffset
  size_t SetupOffset = 0;
  uint32_t SetupFlag = 0;  // the setup block's flags bit of a switch
  bool MachinePart = false;
  TMillPreset Preset;
  int RealDecimals = 0;  // written after the point by a Real form
  int LabelId = 0;       // the string-table id of its label; 0 while it has none

  constexpr bool HasRange() const { return Min < Max; }
  constexpr bool InSetupBlock() const { return SetupField != nullptr || SetupFlag != 0; }

  constexpr TOptionRow At(int32_t TSetupState::*field, size_t offset) const {
    TOptionRow d = *this;
    d.SetupField = field;
    d.SetupOffset = offset;
    d.MachinePart = true;
    return d;
  }
  constexpr TOptionRow OfItsOwnShape(TCfgSpecial special) const {
    TOptionRow d = *this;
    d.Special = special;
    return d;
  }
  constexpr TOptionRow Flag(uint32_t bit) const {
    TOptionRow d = *this;
    d.SetupFlag = bit;
    d.MachinePart = true;
    return d;
  }
  constexpr TOptionRow Machine() const {
    TOptionRow d = *this;
    d.MachinePart = true;
    return d;
  }
  constexpr TOptionRow MillPreset(int v) const { return MillPresetOf(v, v, v, v); }
  constexpr TOptionRow MillPresetByBoard(int k, int m) const { return MillPresetOf(k, m, k, m); }
  constexpr TOptionRow MillPresetByType(int light, int mill) const {
    return MillPresetOf(light, light, mill, mill);
  }
  constexpr TOptionRow Decimals(int n) const {
    TOptionRow d = *this;
    d.RealDecimals = n;
    return d;
  }
  constexpr TOptionRow Label(int id) const {
    TOptionRow d = *this;
    d.LabelId = id;
    return d;
  }

 private:
  constexpr TOptionRow MillPresetOf(int lk, int lm, int mk, int mm) const {
    TOptionRow d = *this;
    d.Preset = {true, lk, lm, mk, mm};
    return d;
  }
};

using TOptionDef = TOptionRow<TOptions>;

// One row of a list, for the record R (a row callback of option_list.h or a block's list).
#define VORBLEN_OPTION_ROW_OF(R, type, name, section, form, tol, min, max, def, unit, more) \
  TOptionRow<R>(#name, &R::name, CFG_##section, TCfgForm::form, TCfgTol::tol, min, max,    \
                TOptDefault def, TOptUnit::unit) more,

// Every row of the record, in the configuration file's order within each section; the rows of
// the scanner and milling model blocks are in their own tables (scan_options.h,
// mill_model_options.h).
std::span<const TOptionDef> OptionTable();

// The option's value in a record, by its type.
template <class T, class R>
T& OptionValue(const TOptionRow<R>& d, R& r) {
  return r.*std::get<T R::*>(d.Field);
}
template <class T, class R>
const T& OptionValue(const TOptionRow<R>& d, const R& r) {
  return r.*std::get<T R::*>(d.Field);
}

// Gives the option its default on the board family; a derived default or a OWN row is left.
template <class R>
void SetOptionDefault(const TOptionRow<R>& d, R& r, int boardIC) {
  if (d.Default.Derived) return;
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::string R::*>) {
          r.*field = d.Default.Text;
        } else if constexpr (!std::is_same_v<F, std::monostate>) {
          r.*field = static_cast<std::remove_reference_t<decltype(r.*field)>>(d.Default.For(boardIC));
        }
      },
      d.Field);
}

template <class R>
void CopyOption(const TOptionRow<R>& d, R& dst, const R& src) {
  std::visit(
      [&](auto field) {
        if constexpr (!std::is_same_v<decltype(field), std::monostate>) dst.*field = src.*field;
      },
      d.Field);
}

template <class R>
bool SameOption(const TOptionRow<R>& d, const R& a, const R& b) {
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

// Every row's form takes its field's type, and no two rows share a key.
template <class R, size_t N>
constexpr bool OptionRowsSound(const TOptionRow<R> (&rows)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const TOptionRow<R>& d = rows[i];
    const auto holds = [&](auto field) { return std::holds_alternative<decltype(field)>(d.Field); };
    bool fits = false;
    switch (d.Form) {
      case TCfgForm::Int16: fits = holds(static_cast<int16_t R::*>(nullptr)); break;
      case TCfgForm::Hex8: fits = holds(static_cast<unsigned R::*>(nullptr)); break;
      case TCfgForm::Real:
      case TCfgForm::ReliefStep:
        fits = holds(static_cast<double R::*>(nullptr)) && d.RealDecimals > 0;
        break;
      case TCfgForm::Text:
      case TCfgForm::GNoiseMask: fits = holds(static_cast<std::string R::*>(nullptr)); break;
      case TCfgForm::Special: fits = std::holds_alternative<std::monostate>(d.Field); break;
      case TCfgForm::None: fits = !std::holds_alternative<std::monostate>(d.Field); break;
      default: fits = holds(static_cast<int R::*>(nullptr)); break;
    }
    if (!fits) return false;
    for (size_t j = i + 1; j < N; ++j)
      if (std::string_view(d.Key) == rows[j].Key) return false;
  }
  return true;
}
