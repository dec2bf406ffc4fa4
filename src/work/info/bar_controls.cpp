/*
 * Turns what is typed or stepped in the information bar into values within their limits, and works
 * out the second-pass state and the next notice. Nothing is stored here: the parsers take the
 * stored value and return what to keep. They share one rule: a step clamps, while a plain entry
 * out of range is dropped.
 */
#include "work/info/bar_controls.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/options/options_record.h"

namespace {

constexpr int kBarMinOverride = 5, kBarMaxOverride = 400;
constexpr int kMinRadius = 5, kMaxRadius = 50;
constexpr int kMinDetail = 0, kMaxDetail = 4;

// The stepped or typed value within lo..hi: a step limits the sum, a typed value outside keeps
// the stored one.
int Bounded(int value, int step, int lo, int hi, int stored) {
  if (step != 0) return std::clamp(value + step, lo, hi);
  return value < lo || value > hi ? stored : value;
}

bool ReadInt(const std::string& text, int& value) {
  return std::sscanf(text.c_str(), "%d", &value) == 1;
}

}  // namespace

const std::array<int, 5> kNoticeIds = {129, 255, 130, 173, 499};

TOverrideEntry ParseFeedOverride(int value, const std::string& text, int step, int stored) {
  // A value of 0 or more is used alone, ignoring text and step. Otherwise the text is read: 395
  // with a step of 10 makes 405 and is limited to 400.
  if (value >= 0) {
    if (value < kBarMinOverride || value > kBarMaxOverride) return {stored, false};
    return {value, true};
  }
  int typed = 0;
  if (!ReadInt(text, typed)) return {stored, false};
  if (step != 0) return {std::clamp(typed + step, kBarMinOverride, kBarMaxOverride), true};
  if (typed < kBarMinOverride || typed > kBarMaxOverride) return {stored, false};
  return {typed, true};
}

int ParseFilterRadius(const std::string& text, int step, int stored) {
  double typed = 0;
  // The C locale reads the point whatever the user's locale.
  if (std::sscanf(text.c_str(), "%lg", &typed) != 1 || !std::isfinite(typed) ||
      std::fabs(typed) > 1e6)
    return stored;
  // The 1e6 limit above keeps the product within int. "2.5" becomes 25; "7.5" becomes 75, which
  // without a step is over 50 and keeps the stored radius.
  const int tenths = static_cast<int>(std::lround(typed * 10));
  return Bounded(tenths, step, kMinRadius, kMaxRadius, stored);
}

int ParseReliefDetail(const std::string& text, int step, int stored) {
  int typed = 0;
  if (!ReadInt(text, typed)) return stored;
  return Bounded(typed, step, kMinDetail, kMaxDetail, stored);
}

bool IsSecondPassEnabled() {
  return XOptions.IsReturnFinish != 0 && (XOptions.IsLaserEngrave != 0 || XOptions.IsSetAutoClrn != 0);
}

bool IsSecondPassChecked() { return IsSecondPassEnabled() && XOptions.IsRepeatPass != 0; }

int NextNoticeIndex(int index, int direction, const std::array<int, 5>& switches) {
  // With direction 1 or -1 the five tries end on the starting index itself; with 0 they begin
  // there and go on forward through the other four.
  for (int tries = 0; tries < 5; ++tries) {
    index += direction;
    if (index >= 5) index = 0;
    if (index < 0) index = 4;
    if (switches[static_cast<size_t>(index)]) return index;
    if (direction == 0) direction = 1;
  }
  return -1;
}
