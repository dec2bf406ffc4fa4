/*
 * Turns the options and raw extremes of a magnet test into display strings. MgMagnitude and
 * FormatMgReadouts share one test for extremes not measured yet, so both give 0 in the same cases.
 */
#include "options/mgtest/mg_test_texts.h"

#include <cmath>
#include <cstdio>

#include "common/options/magnet_test_options.h"
#include "common/texts/string_table.h"

namespace {

constexpr int TEXT_OSCILLATION = 221;
constexpr int TEXT_TRANSFER = 985;
constexpr int TEXT_FREQUENCY = 219;
// These limits lie well inside the unmeasured marks of 1,000,000 and -1,000,000, so either mark
// alone counts as nothing measured.
constexpr double NO_LOW = 100000.0;
constexpr double NO_HIGH = -100000.0;
constexpr double CENTRE_MAX = 100.0;

std::string Format(const char* format, auto... args) {
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

std::string MgTestTitle(const TMgTestOpt& o, int ampScale) {
  switch (o.CurMgTest) {
    case 0: {
      // A scale of zero or less falls back to 1000, which also avoids a division by zero.
      const double scale = ampScale > 0 ? ampScale : 1000.0;
      return LoadStr(TEXT_OSCILLATION) +
             Format(", F%.1lf Hz, A%.3lf, Treq=%d mks%s", o.AMax_F / 10.0, o.AMax_A / scale,
                    o.MgTreq, o.IsMgUp ? ", MgUp" : "");
    }
    case 1: return LoadStr(TEXT_TRANSFER);
    case 2: return LoadStr(TEXT_FREQUENCY);
    default: return {};
  }
}

double MgMagnitude(double low, double high, double s) {
  if (low >= NO_LOW || high <= NO_HIGH) return 0.0;
  return (high - low) / s;
}

TMgReadouts FormatMgReadouts(double low, double high, double periodMs, int errors, double s) {
  // Values not measured yet show as 0, and so does what follows from them.
  const bool none = low >= NO_LOW || high <= NO_HIGH;
  const double lo = none ? 0.0 : low / s;
  const double hi = none ? 0.0 : high / s;
  const double magnitude = hi - lo;
  // Rounds to the nearest half: 1.2 .. 4.0 has its middle at 2.6, shown as 2.5. The limit is
  // tested on the rounded value, so 100.2 still shows as 100.0.
  const double centre = std::round((lo + magnitude / 2) * 2) / 2;
  TMgReadouts r;
  r.Tcnt = Format("%.3lf", periodMs);
  r.Rs = Format("%d", errors);
  r.Am = Format("%.1lf .. %.1lf", lo, hi);
  if (std::fabs(centre) <= CENTRE_MAX) r.A0 = Format("%.1lf", centre);
  r.D = Format("%.1lf", magnitude);
  return r;
}
