#pragma once
// The ten edge-scan values the controller circles the edge with: their order (that of the
// command block), ranges, defaults and the dialog's steps, and what the dialog checks.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/options/options_record.h"

struct TEScanParamInfo {
  int16_t TOptions::*Field;
  int Min, Max, Default;
  int Step, CtrlStep;  // the edit box's arrow steps, without and with Ctrl
  const char* Key;     // the configuration key, also the dialog box's object name
  const char* Label;   // the dialog's label
};

constexpr int ESCAN_PARAM_COUNT = 10;
extern const std::array<TEScanParamInfo, ESCAN_PARAM_COUNT> kEScanParams;

using TEScanValues = std::array<int, ESCAN_PARAM_COUNT>;

TEScanValues GetEScanValues(const TOptions& o);
TEScanValues DefaultEScanValues();
void SetEScanValues(TOptions& o, const TEScanValues& v);

// The texts of the dialog's boxes read in order: the values when all are whole numbers within
// their ranges; else the index of the first that is not.
struct TEScanRead {
  TEScanValues Values{};
  int BadIndex = -1;
};
TEScanRead ReadEScanTexts(const std::array<std::string, ESCAN_PARAM_COUNT>& texts);

// The slope of a pair (Z over L) in degrees as the dialog shows it ("%.1lf dgr"), or empty when
// either text is not a valid value of its box.
std::string EScanSlopeText(const std::string& l, int lIndex, const std::string& z, int zIndex);

// The ten values as the command block carries them: two 16-bit values to a word, the first in
// the low half.
std::array<int32_t, 5> PackEScanParams(const TOptions& o);
