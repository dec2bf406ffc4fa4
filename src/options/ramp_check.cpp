#include "options/ramp_check.h"

#include <cstdio>

#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kStandardName = 755, kTurboName = 756, kMm = 813;

void Quantize(int& lengthMkm, const TOptions& o, bool useX, int nameId, std::string& lines) {
  const int before = lengthMkm;
  if (!QuantizeRampLength(lengthMkm, o, useX)) return;
  char line[256];
  std::snprintf(line, sizeof line, "\n- %s (%.1lf -> %.1lf %s);", LoadStr(nameId).c_str(),
                before / 1000.0, lengthMkm / 1000.0, LoadStr(kMm).c_str());
  lines += line;
}

}  // namespace

std::string QuantizeRamps(TOptions& o) {
  std::string lines;
  // The standard ramp counts in the longer of the X and Y steps, the turbo ramp in X steps.
  Quantize(o.AccRampMkm, o, false, kStandardName, lines);
  Quantize(o.AccRampTurboMkm, o, true, kTurboName, lines);
  return lines;
}
