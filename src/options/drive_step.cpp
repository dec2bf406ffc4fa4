/*
 * Turns a drive step, held as a whole number of 1/16000 mm, into the dialog's two texts and turns
 * a typed screw step back into such a step.
 */
#include "options/drive_step.h"

#include <cmath>
#include <cstdio>

#include "options/field_parse.h"

namespace {

constexpr double kUnitsPerMm = 16000.0;
constexpr double kStepsPerRev = 200.0;
constexpr int kScrewRangeMin = 32, kScrewRangeMax = 4800, kScrewRangeMaxZ = 3200;

std::string Format(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

std::string DriveStepText(int step) { return Format("%.6lf", step / kUnitsPerMm); }

std::string ScrewStepText(int step) {
  return Format("%.1lf", step / kUnitsPerMm * kStepsPerRev);
}

std::optional<int> ScrewStepToDriveStep(const std::string& text, int axis) {
  const auto mm = ReadDecimal(text);
  if (!mm || std::fabs(*mm) > 1e6) return std::nullopt;
  // A 5 mm screw gives 5 * 1000 / 200 * 16 = 400. The 1e6 bound above keeps the product within an
  // int.
  const int step = static_cast<int>(*mm * 1000 / kStepsPerRev * 16);
  if (step < kScrewRangeMin || step > (axis == 2 ? kScrewRangeMaxZ : kScrewRangeMax)) return std::nullopt;
  return step;
}
