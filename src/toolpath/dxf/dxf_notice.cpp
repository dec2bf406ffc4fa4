#include "toolpath/dxf/dxf_notice.h"

#include "common/texts/append_format.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kNotRead = 61581;  // "These parts of the drawing were not read: %s." (2 × TEXT, ...)
constexpr int kOtherUnits = 61582;  // "The drawing's header gives its units as %s; ..."
constexpr int kUnitsCode = 61585;   // "the units of code %d"

// The $INSUNITS values with a name of their own; 0 says nothing of the units.
constexpr int kInsUnitsInches = 1;
constexpr int kInsUnitsMm = 4;
constexpr struct {
  int InsUnits, Name;
} kUnitNames[] = {
    {kInsUnitsInches, 61584},  // "inches"
    {2, 61586},                // "feet"
    {kInsUnitsMm, 61583},      // "millimeters"
    {5, 61587},                // "centimeters"
    {6, 61588},                // "meters"
};

std::string UnitsName(int insUnits) {
  for (const auto& u : kUnitNames) {
    if (u.InsUnits == insUnits) return LoadStr(u.Name);
  }
  return FormatF(LoadStr(kUnitsCode).c_str(), insUnits);
}

}  // namespace

std::string DxfReadNotice(const TDxfReadReport& report, bool inches) {
  std::string text;
  if (!report.Skipped.empty()) {
    std::string list;
    for (const auto& [type, count] : report.Skipped) {
      if (!list.empty()) list += ", ";
      AppendF(list, "%d \u00d7 %s", count, type.c_str());
    }
    text = FormatF(LoadStr(kNotRead).c_str(), list.c_str());
  }
  const int readIn = inches ? kInsUnitsInches : kInsUnitsMm;
  if (report.InsUnits > 0 && report.InsUnits != readIn) {
    if (!text.empty()) text += "\n\n";
    AppendF(text, LoadStr(kOtherUnits).c_str(), UnitsName(report.InsUnits).c_str(),
            UnitsName(readIn).c_str());
  }
  return text;
}
