/*
 * Joins message 838, an empty line and the label with its limits, as in "Scan step: 1 .. 5 mm" for
 * the format "%.0f"; an empty unit adds no trailing space.
 */
#include "common/texts/wrong_value_text.h"

#include "common/texts/append_format.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kWrongValueMessage = 838;

}  // namespace

std::string WrongValueText(const std::string& label, double min, double max, const char* format,
                           const std::string& unit) {
  std::string text = LoadStr(kWrongValueMessage) + "\n\n" + label + " " + FormatF(format, min) +
                     " .. " + FormatF(format, max);
  if (!unit.empty()) text += " " + unit;
  return text;
}
