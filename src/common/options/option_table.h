#pragma once
// The description of every option the record holds (option_list.h), row by row: its key and
// the form the configuration file gives it, its range, its default on each board family, its
// unit and label, and where the controller's setup block carries it. The configuration reader
// and writer, the defaults, the copy of the machine part, the milling presets, the setup block
// and its check all walk these rows; an options page finds an option's key, range, unit and
// label here and reaches its value through OptionValue.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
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
  WrittenOnly, Port, Text, GNoiseMask,
  Special,      // read and written by hand (a SPEC row)
  None,         // not in the configuration file
};

// The highest value the file may give an IntCapped option.
constexpr int CFG_FREQ_READ_MAX = 20000;

// The SPEC rows, by name.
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

using TOptField = std::variant<std::monostate, int TOptions::*, int16_t TOptions::*,
                               unsigned TOptions::*, double TOptions::*, std::string TOptions::*>;

struct TOptionDef {
  constexpr TOptionDef(const char* key, TOptField field, unsigned section, TCfgForm form,
                       TCfgTol tol, double min, double max, TOptDefault def, TOptUnit unit)
      : Key(key), Field(field), Section(section), Form(form), Tol(tol), Min(min), Max(max),
        Default(def), Unit(unit) {}

  const char* Key;
  TOptField Field;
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
  int LabelId = 0;  // the string-table id of its label; 0 while it has none

  constexpr bool HasRange() const { return Min < Max; }
  constexpr bool InSetupBlock() const { return SetupField != nullptr || SetupFlag != 0; }

  constexpr TOptionDef At(int32_t TSetupState::*field, size_t offset) const {
    TOptionDef d = *this;
    d.SetupField = field;
    d.SetupOffset = offset;
    d.MachinePart = true;
    return d;
  }
  constexpr TOptionDef OfItsOwnShape(TCfgSpecial special) const {
    TOptionDef d = *this;
    d.Special = special;
    return d;
  }
  constexpr TOptionDef Flag(uint32_t bit) const {
    TOptionDef d = *this;
    d.SetupFlag = bit;
    d.MachinePart = true;
    return d;
  }
  constexpr TOptionDef Machine() const {
    TOptionDef d = *this;
    d.MachinePart = true;
    return d;
  }
  constexpr TOptionDef MillPreset(int v) const { return MillPresetOf(v, v, v, v); }
  constexpr TOptionDef MillPresetByBoard(int k, int m) const { return MillPresetOf(k, m, k, m); }
  constexpr TOptionDef MillPresetByType(int light, int mill) const {
    return MillPresetOf(light, light, mill, mill);
  }
  constexpr TOptionDef Decimals(int n) const {
    TOptionDef d = *this;
    d.RealDecimals = n;
    return d;
  }
  constexpr TOptionDef Label(int id) const {
    TOptionDef d = *this;
    d.LabelId = id;
    return d;
  }

 private:
  constexpr TOptionDef MillPresetOf(int lk, int lm, int mk, int mm) const {
    TOptionDef d = *this;
    d.Preset = {true, lk, lm, mk, mm};
    return d;
  }
};

// Every row, in the configuration file's order within each section.
std::span<const TOptionDef> OptionTable();

// The option's value in a record, by its type.
template <class T>
T& OptionValue(const TOptionDef& d, TOptions& o) {
  return o.*std::get<T TOptions::*>(d.Field);
}
template <class T>
const T& OptionValue(const TOptionDef& d, const TOptions& o) {
  return o.*std::get<T TOptions::*>(d.Field);
}

// Gives the option its default on the board family; a derived default or a SPEC row is left.
void SetOptionDefault(const TOptionDef& d, TOptions& o, int boardIC);
void CopyOption(const TOptionDef& d, TOptions& dst, const TOptions& src);
bool SameOption(const TOptionDef& d, const TOptions& a, const TOptions& b);
