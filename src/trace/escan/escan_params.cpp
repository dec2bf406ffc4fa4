/*
 * Holds the table of the ten edge-scan values and carries them between the options, the dialog's
 * texts and the command block. A row's position is its index in all of these, so the conversions
 * work by index alone. Reading the dialog and showing a slope accept a text by the same check,
 * against its row's range.
 */
#include "trace/escan/escan_params.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/texts/string_table.h"

namespace {

constexpr int kDegreesText = 641;

// Blanks around the number are allowed, but all between them must be one whole number: "12 3",
// "5.0" and an empty text give nullopt, as does a number too large for int.
std::optional<int> ParseEScanInt(const std::string& text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return std::nullopt;
  size_t b = text.find_last_not_of(" \t") + 1;
  // from_chars takes a minus sign but no plus, so the plus is skipped here.
  if (text[a] == '+') ++a;
  int v = 0;
  const auto r = std::from_chars(text.data() + a, text.data() + b, v);
  if (r.ec != std::errc() || r.ptr != text.data() + b) return std::nullopt;
  return v;
}

std::optional<int> ValidValue(const std::string& text, int index) {
  const auto v = ParseEScanInt(text);
  const TEScanParamInfo& p = kEScanParams[static_cast<size_t>(index)];
  if (!v || *v < p.Min || *v > p.Max) return std::nullopt;
  return v;
}

}  // namespace

const std::array<TEScanParamInfo, ESCAN_PARAM_COUNT> kEScanParams = {{
    {&TOptions::LArcEdge, 50, 500, 100, 10, 100, "LArcEdge", "Edge, L:"},
    {&TOptions::DzEdge, 100, 5000, 700, 10, 100, "DzEdge", "Z:"},
    {&TOptions::LArcPlane, 100, 5000, 700, 10, 100, "LArcPlane", "Plane, L:"},
    {&TOptions::DzPlane, 50, 1000, 350, 10, 100, "DzPlane", "Z:"},
    {&TOptions::DzLevel, 100, 5000, 1000, 10, 100, "DzLevel", "Level limit, Z:"},
    {&TOptions::LArcDMin, 100, 5000, 1200, 10, 100, "LArcDMin", "Minimal L:"},
    {&TOptions::RCircDef, 400, 5000, 1600, 100, 1000, "RCircDef", "Scan circle radius:"},
    {&TOptions::VArc, 30, 4500, 2700, 10, 100, "VArc", "Scan circle feed:"},
    {&TOptions::KRoundAdd, 10, 500, 50, 1, 10, "KRoundAdd", "Scan circle add increment:"},
    {&TOptions::KPtDistRcDef, 1, 50, 25, 1, 10, "KPtDistRcDef",
     "Min. points dist. (% of radius):"},
}};

TEScanValues GetEScanValues(const TOptions& o) {
  TEScanValues v{};
  for (size_t i = 0; i < v.size(); ++i) v[i] = o.*kEScanParams[i].Field;
  return v;
}

TEScanValues DefaultEScanValues() {
  TEScanValues v{};
  for (size_t i = 0; i < v.size(); ++i) v[i] = kEScanParams[i].Default;
  return v;
}

void SetEScanValues(TOptions& o, const TEScanValues& v) {
  // The field has 16 bits; values within the table's ranges, at most 5000, fit without loss.
  for (size_t i = 0; i < v.size(); ++i) o.*kEScanParams[i].Field = static_cast<int16_t>(v[i]);
}

TEScanRead ReadEScanTexts(const std::array<std::string, ESCAN_PARAM_COUNT>& texts) {
  TEScanRead r;
  for (int i = 0; i < ESCAN_PARAM_COUNT; ++i) {
    const auto v = ValidValue(texts[static_cast<size_t>(i)], i);
    if (!v) {
      // Values read before the bad one stay filled in, so BadIndex must be tested first.
      r.BadIndex = i;
      return r;
    }
    r.Values[static_cast<size_t>(i)] = *v;
  }
  return r;
}

std::string EScanSlopeText(const std::string& l, int lIndex, const std::string& z, int zIndex) {
  const auto lv = ValidValue(l, lIndex), zv = ValidValue(z, zIndex);
  if (!lv || !zv) return {};
  char text[64];
  // atan2 gives radians: Z 700 over L 100 becomes 81.9 degrees.
  std::snprintf(text, sizeof text, "%.1lf %s", std::atan2(*zv, *lv) * 180 / std::numbers::pi,
                LoadStr(kDegreesText).c_str());
  return text;
}

std::array<int32_t, 5> PackEScanParams(const TOptions& o) {
  const TEScanValues v = GetEScanValues(o);
  std::array<int32_t, 5> words{};
  // The casts through uint16_t keep a negative low value from spreading its sign into the high
  // half. The defaults 100 and 700 give 700 * 65536 + 100 = 45875300.
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(v[2 * i + 1])) << 16) |
                                    static_cast<uint16_t>(v[2 * i]));
  return words;
}
