#pragma once
// The eight numbers of the "Vector conversion settings" dialog: the DxfImport options it edits
// in boxes, each shown and typed in the display unit (millimetres and mm/s, or inches and
// inch/s when IsInches is on; the spindle speed and the decimals as counts) and stored in its
// own unit with the range of its configuration key. Whether the drawing is in inches
// (IsDxfInches) never changes how these are shown: it only says how to read the drawing.

#include <array>
#include <string>

#include "common/frame/number_stepping.h"
#include "common/options/options_record.h"

constexpr int DXF_OPT_DLG_ID = 461;
// The numeric edits.
constexpr int DXF_Z_EDIT = 1651;
constexpr int DXF_ZFF_EDIT = 1649;
constexpr int DXF_F_EDIT = 1654;
constexpr int DXF_FZ_EDIT = 1657;
constexpr int DXF_S_EDIT = 1660;
constexpr int DXF_CONNECT_EDIT = 1663;
constexpr int DXF_NDIGITS_EDIT = 1671;
constexpr int DXF_NDIGITSF_EDIT = 1675;

enum class TDxfOptUnit {
  Length,  // micrometres, shown in mm or inches
  Feed,    // micrometres per second, shown in mm/s or inch/s
  Count,   // as it stands
};

struct TDxfOptField {
  int ControlId;
  int TOptions::*Option;
  TDxfOptUnit Unit;
  int Min, Max;  // the key's range, in its stored unit
  // The steps of the Up and Down keys and of the wheel, without and with Ctrl, in mm (mm/s)
  // and in inches (inch/s).
  double StepMm, CtrlStepMm, StepIn, CtrlStepIn;
};

constexpr int DXF_OPT_N_EDITS = 8;

// The edits in the order OK reads them.
const std::array<TDxfOptField, DXF_OPT_N_EDITS>& DxfOptFields();

// The box's format, range and steps in the display unit.
TNumberEditParams DxfOptEditParams(const TDxfOptField& field, bool inches);

// The stored value as the box shows it ("%.03lf" mm or "%.04lf" inches for lengths, "%.02lf"
// mm/s or "%.03lf" inch/s for feeds, "%d" for counts).
std::string FormatDxfOptValue(const TDxfOptField& field, int value, bool inches);

// Reads the box's text as "%lg" in the display unit: a length or a feed is converted to
// micrometres (per second), a count taken as it stands, each rounded half away from zero. False
// when the text is no number or the result lies outside the key's range; value then stays.
bool ParseDxfOptValue(const TDxfOptField& field, const std::string& text, bool inches, int& value);
