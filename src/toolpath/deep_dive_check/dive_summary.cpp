/*
 * Formats the depth part first, leaving it empty without a dive or a known line, then inserts it
 * into the summary text.
 */
#include "toolpath/deep_dive_check/dive_summary.h"

#include <cstdio>

#include "common/texts/string_table.h"

namespace {

constexpr int kSumMsgMaxDepth = 1088;
constexpr int kSumMsgSummary = 1089;
// Divides stored lengths into millimetres: 8000 shows as 0.5.
constexpr double kSumUnitsPerMm = 16000.0;

}  // namespace

std::string FormatDiveSummary(const TDiveSummary& s) {
  char depth[160] = "";
  if (s.TotalDives > 0 && s.MaxDepthLine >= 0)
    std::snprintf(depth, sizeof depth, LoadStr(kSumMsgMaxDepth).c_str(),
                  s.MaxDepth / kSumUnitsPerMm, s.MaxDepthLine + 1);
  char text[400];
  std::snprintf(text, sizeof text, LoadStr(kSumMsgSummary).c_str(), s.ZLimit / kSumUnitsPerMm,
                s.TotalDives, depth, s.LineStep / kSumUnitsPerMm);
  return text;
}
