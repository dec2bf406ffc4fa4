/*
 * Reads numbers from a text by walking the format and the text side by side. ScanValues takes the
 * next target for each conversion and passes the shared text position to a reader, which moves it
 * only on success. The readers rest on std::from_chars, so the process's locale has no influence.
 */
#include "common/config/scan_values.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void SkipSpace(std::string_view text, size_t& pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
}

// An optional sign and decimal digits: the sign and the magnitude, or false when no digit
// follows or the magnitude exceeds 64 bits.
bool ReadMagnitude(std::string_view text, size_t& pos, bool& negative, uint64_t& magnitude) {
  // Works on a copy of the position, so a failed read leaves the caller's position where it was.
  size_t p = pos;
  negative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
  const char* first = text.data() + p;
  const char* last = text.data() + text.size();
  // from_chars takes no sign for an unsigned type, so a second sign as in "--5" fails. "-12,"
  // gives negative, magnitude 12 and a position at the comma.
  auto [end, ec] = std::from_chars(first, last, magnitude);
  if (ec != std::errc() || end == first) return false;
  pos = static_cast<size_t>(end - text.data());
  return true;
}

bool ReadInt(std::string_view text, size_t& pos, int& out) {
  bool negative = false;
  uint64_t magnitude = 0;
  size_t p = pos;
  if (!ReadMagnitude(text, p, negative, magnitude)) return false;
  // The negative range reaches one further: 2147483648 is accepted only with a minus sign.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  if (magnitude > limit) return false;
  // The negation is done in 64 bits because 2147483648 does not fit a 32-bit int before its sign
  // is changed.
  out = negative ? static_cast<int>(-static_cast<int64_t>(magnitude)) : static_cast<int>(magnitude);
  pos = p;
  return true;
}

bool ReadUnsigned(std::string_view text, size_t& pos, unsigned& out) {
  bool negative = false;
  uint64_t magnitude = 0;
  size_t p = pos;
  if (!ReadMagnitude(text, p, negative, magnitude)) return false;
  if (magnitude > std::numeric_limits<unsigned>::max()) return false;
  const auto value = static_cast<unsigned>(magnitude);
  // Unsigned subtraction wraps by definition: with a 32-bit unsigned, "-1" becomes 4294967295.
  out = negative ? 0u - value : value;
  pos = p;
  return true;
}

bool ReadDouble(std::string_view text, size_t& pos, double& out) {
  size_t p = pos;
  // from_chars reads a minus sign itself but refuses a plus, so the plus is stepped over here.
  if (p < text.size() && text[p] == '+') ++p;
  const char* first = text.data() + p;
  auto [end, ec] = std::from_chars(first, text.data() + text.size(), out);
  if (ec != std::errc() || end == first) return false;
  pos = static_cast<size_t>(end - text.data());
  return true;
}

}  // namespace

// With the format "(%d,%d),%u" the text "(10,-5),7" stores three numbers and returns 3, while
// "(10,x),7" returns 1 and leaves the later targets untouched.
int ScanValues(std::string_view text, std::string_view format,
               std::initializer_list<TScanTarget> targets) {
  const TScanTarget* target = targets.begin();
  int stored = 0;
  size_t pos = 0;
  for (size_t f = 0; f < format.size(); ++f) {
    const char c = format[f];
    if (IsSpace(c)) {
      SkipSpace(text, pos);
      continue;
    }
    if (c != '%') {
      if (pos >= text.size() || text[pos] != c) return stored;
      ++pos;
      continue;
    }
    if (target == targets.end()) return stored;
    std::string_view conv = format.substr(f + 1);
    size_t len = 0;
    if (conv.starts_with("ld") || conv.starts_with("lg")) {
      len = 2;
    } else if (conv.starts_with("d") || conv.starts_with("u")) {
      len = 1;
    } else {
      return stored;
    }
    // The last letter decides, so "d" and "ld" are read alike.
    const char kind = conv[len - 1];
    SkipSpace(text, pos);
    bool ok = false;
    if (kind == 'd') {
      // get_if gives null when the target holds another type; ok then stays false and the scan
      // ends.
      if (int* const* p = std::get_if<int*>(target)) ok = ReadInt(text, pos, **p);
    } else if (kind == 'u') {
      if (unsigned* const* p = std::get_if<unsigned*>(target)) ok = ReadUnsigned(text, pos, **p);
    } else if (double* const* p = std::get_if<double*>(target)) {
      ok = ReadDouble(text, pos, **p);
    }
    if (!ok) return stored;
    ++stored;
    ++target;
    // Steps over the conversion's letters; the loop's own increment accounts for the '%'.
    f += len;
  }
  return stored;
}
