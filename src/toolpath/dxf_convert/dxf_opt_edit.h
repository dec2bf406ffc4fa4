#pragma once
// The "Vector conversion settings" dialog without its window: what its controls show of the
// DxfImport options, what OK makes of them and what Reset does. OK stores nothing until every
// value is right; it then copies the block into the options in force and writes the
// configuration file at once. Reset gives the options in force the block's defaults at once,
// so that a later Cancel keeps them for this run without writing them.

#include <array>
#include <string>

#include "common/options/options_record.h"
#include "toolpath/dxf_convert/dxf_opt_values.h"

// The other controls.
constexpr int DXF_WPZ_LIST = 1667;
constexpr int DXF_UNITS_LIST = 1670;
constexpr int DXF_SORT_CHECK = 1886;
constexpr int DXF_G5_CHECK = 1885;
constexpr int DXF_ORIG_CHECK = 1884;
constexpr int DXF_LYR_COLOR_CHECK = 1887;
constexpr int DXF_RESET = 3;
// The unit labels beside the lengths (depth, fast feed height, join length) and the feeds.
constexpr int DXF_Z_UNIT = 1653;
constexpr int DXF_ZFF_UNIT = 1650;
constexpr int DXF_CONNECT_UNIT = 1665;
constexpr int DXF_F_UNIT = 1656;
constexpr int DXF_FZ_UNIT = 1659;

// The items of "Measure units".
constexpr int DXF_UNITS_MM = 0;
constexpr int DXF_UNITS_INCHES = 1;

// What the controls hold.
struct TDxfOptForm {
  // The texts of the numeric edits, in the order of DxfOptFields().
  std::array<std::string, DXF_OPT_N_EDITS> Edits;
  int WpzPos = 0;  // the anchor chosen, 0..8
  int Units = DXF_UNITS_MM;
  bool Sort = false;
  bool G5 = false;
  bool OrigXY0 = false;
  bool LyrColor = false;  // unchecked when the box is not offered
};

// The controls filled from the options: the numbers in the display unit of inches.
TDxfOptForm DxfOptFormFrom(const TOptions& o, bool inches, bool offerLayersByColour);

// The unit texts of the length and the feed labels: "mm" and "mm/s", or the string table's
// "inch" (191) and "inch/s" (619).
std::string DxfOptLengthUnit(bool inches);
std::string DxfOptFeedUnit(bool inches);

enum class TDxfOptStore {
  Stored,      // the block is in force and the configuration file written
  WrongValue,  // 838 was shown; nothing was stored
  NotWritten,  // the block is in force, but the configuration file could not be written (the
               // writer said so)
};

// OK: reads the edits in order into a record of defaults, refusing the first wrong one with 838
// (its control in badControl); an edit still showing the value in force keeps that value
// exactly. Then the lists and boxes ("Create layers by color" only when offered, else its
// default), the block into XOptions and the configuration file of the running configuration
// written whole.
TDxfOptStore StoreDxfOptForm(const TDxfOptForm& form, bool inches, bool offerLayersByColour,
                             int& badControl);

// Reset: asks 260; on Yes XOptions takes the block's defaults and the result is true.
bool ResetDxfOptions();
