/*
 * Converts the impact frequency list between its text in hertz and an array in 0.1 Hz.
 * ParseFoptList lets ParseItems work on local values: it cuts the text at commas, SplitMarker
 * takes off the marks, ReadNumber reads the rest, and the result is then sorted and freed of
 * duplicates. FormatFoptList goes the other way and relies on that descending order to place the
 * marks.
 */
#include "common/config/fopt_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>

#include "common/texts/text_blanks.h"

namespace {

constexpr int FOPT_MIN = 15;             // 1.5 Hz
constexpr int FOPT_MAX = 20000;          // 2000 Hz
constexpr int FOPT_KEEP_MAX = 8010;      // higher values are accepted but not kept
constexpr int DEFAULT_THRESHOLD = 4000;  // 400 Hz
constexpr int DEFAULT_REF_LOW = 3000;
constexpr int DEFAULT_REF_HIGH = 8000;

// A decimal number the way "%lf" reads it: leading blanks and a sign are allowed, anything
// after the number is ignored. Always the C locale's decimal point.
bool ReadNumber(std::string_view s, double& x) {
  size_t i = 0;
  while (i < s.size() && IsLineBlank(s[i])) ++i;
  bool minus = false;
  // The sign is taken here because from_chars accepts no leading plus.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  const char* first = s.data() + i;
  auto [end, ec] = std::from_chars(first, s.data() + s.size(), x);
  if (ec != std::errc() || end == first) return false;
  if (minus) x = -x;
  return true;
}

struct TFoptItem {
  bool Threshold = false;
  bool Reference = false;
  std::string_view Number;
};

// Takes up to two marks in either case and order, each once. "RT400" sets both flags; "tt400"
// leaves "t400" as the number, which ReadNumber then refuses.
TFoptItem SplitMarker(std::string_view s) {
  TFoptItem p;
  size_t i = 0;
  while (i < s.size() && IsLineBlank(s[i])) ++i;
  for (int n = 0; n < 2 && i < s.size(); ++n, ++i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    if (c == 't' && !p.Threshold) {
      p.Threshold = true;
    } else if (c == 'r' && !p.Reference) {
      p.Reference = true;
    } else {
      break;
    }
  }
  p.Number = s.substr(i);
  return p;
}

// The list of the text, or nothing when the text is no valid list.
bool ParseItems(std::string_view text, TFoptArray& list, int& count, int& threshold,
                int& refLow, int& refHigh) {
  bool thresholdSeen = false;
  size_t pos = 0;
  // Once the list is full the rest of the text is neither read nor checked.
  while (count < MAX_FOPT) {
    const size_t comma = text.find(',', pos);
    const std::string_view item =
        text.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    const TFoptItem p = SplitMarker(item);
    double hz = 0;
    // An empty item, as between two commas, has no number and so refuses the whole text.
    if (!ReadNumber(p.Number, hz)) return false;
    const double tenths = std::round(hz * 10);
    // Tested in this negated form so that a NaN, for which both comparisons are false, is refused
    // as well, and before the cast, which needs a value that fits an int.
    if (!(tenths >= FOPT_MIN && tenths <= FOPT_MAX)) return false;
    const int value = static_cast<int>(tenths);
    if (value <= FOPT_KEEP_MAX) {
      list[static_cast<size_t>(count++)] = value;
      if (p.Threshold) {
        threshold = value;
        thresholdSeen = true;
      }
      // A reference is the high one until a threshold has been seen, this item's own included:
      // "r800, 600, rt400" gives refHigh 8000, threshold 4000 and refLow 4000.
      if (p.Reference) (thresholdSeen ? refLow : refHigh) = value;
    }
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  if (count == 0) return false;
  if (!thresholdSeen) {
    threshold = DEFAULT_THRESHOLD;
    if (count < MAX_FOPT) list[static_cast<size_t>(count++)] = DEFAULT_THRESHOLD;
  }
  if (refLow > threshold) refLow = DEFAULT_REF_LOW;
  if (refHigh != 0 && refHigh <= threshold) refHigh = DEFAULT_REF_HIGH;

  std::sort(list.begin(), list.begin() + count, std::greater<int>());
  // unique drops equal neighbours only, so the sort must come first: 4000, 8000, 4000 becomes
  // 8000, 4000 with count 2. The fill then clears what unique left behind.
  count = static_cast<int>(std::unique(list.begin(), list.begin() + count) - list.begin());
  std::fill(list.begin() + count, list.end(), 0);
  return true;
}

}  // namespace

bool ParseFoptList(std::string_view text, TFoptArray& list, int& count, int& threshold,
                   int& refLow, int& refHigh) {
  TFoptArray values{};
  int n = 0, t = 0, low = 0, high = 0;
  const bool ok = ParseItems(text, values, n, t, low, high);
  if (!ok) {
    // ParseItems may have stored some items before it met the bad one.
    values.fill(0);
    n = t = low = high = 0;
  }
  list = values;
  count = n;
  threshold = t;
  refLow = low;
  refHigh = high;
  return ok;
}

std::string FormatFoptList(const TFoptArray& list, int count, int threshold, int refLow,
                           int refHigh) {
  std::string out;
  bool passedThreshold = false, highMarked = false, lowMarked = false;
  // Keeps the loop inside the array whatever count the caller holds.
  count = std::clamp(count, 0, MAX_FOPT);
  for (int i = 0; i < count; ++i) {
    const int v = list[static_cast<size_t>(i)];
    if (i > 0) out += ", ";
    if (!passedThreshold) {
      // Values above the threshold may carry the high reference's mark. The first one that is not
      // above it gets the "t", after an "r" if it is also the low reference.
      if (v > threshold) {
        if (!highMarked && refHigh != 0 && v == refHigh) {
          out += 'r';
          highMarked = true;
        }
      } else {
        passedThreshold = true;
        if (refLow != 0 && v == refLow) {
          out += 'r';
          lowMarked = true;
        }
        out += 't';
      }
    } else if (!lowMarked && refLow != 0 && v == refLow) {
      out += 'r';
      lowMarked = true;
    }
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v / 10.0, std::chars_format::fixed, 1);
    out.append(buf, res.ptr);
  }
  return out;
}
