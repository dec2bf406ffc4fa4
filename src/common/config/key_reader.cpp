/*
 * Finds "key = value" lines in a stdio stream and converts their text to numbers within the
 * caller's limits. A line reader drops blank and comment lines, the key search compares what is
 * left, and the typed getters convert the value found. Result codes pass up unchanged, so a caller
 * can tell a missing key from a bad value or a failed read. Every lookup moves the stream
 * position, which callers sharing the stream must not rely on.
 */
#include "common/config/key_reader.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// White space as the C locale knows it; bytes above 127 never count.
bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Folds only A to Z, so the result does not depend on the process locale.
bool EqualsIgnoreCase(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Expects a trimmed line. "[]" is too short to be a section and is passed over as a line without
// "=".
bool IsSectionLine(const std::string& line) {
  return line.size() > 2 && line.front() == '[' && line.back() == ']';
}

// 99 lies above either base, so one comparison with the base rejects other characters and also
// stops at the terminating null.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Reads an integer as scanf's "%ld" (base 10) or "%lX" (base 16) does: leading white space,
// an optional sign, for base 16 an optional "0x", then digits; what follows is ignored.
// The magnitude saturates at UINT64_MAX. False when there is no digit.
bool ParseMagnitude(const char* p, int base, uint64_t& magnitude, bool& negative) {
  while (IsBlank(static_cast<unsigned char>(*p))) ++p;
  negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // The prefix is skipped only when a hex digit follows; "0xZ" therefore reads as 0, with the rest
  // ignored.
  if (base == 16 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) p += 2;
  if (DigitValue(*p) >= base) return false;
  magnitude = 0;
  for (; DigitValue(*p) < base; ++p) {
    auto digit = static_cast<uint64_t>(DigitValue(*p));
    // The test comes before the multiplication, which could otherwise wrap. Once saturated, the
    // magnitude stays so for all further digits.
    magnitude = magnitude > (UINT64_MAX - digit) / static_cast<uint64_t>(base)
                    ? UINT64_MAX
                    : magnitude * static_cast<uint64_t>(base) + digit;
  }
  return true;
}

// A decimal integer as an int; false with the nearest int when it does not fit.
bool ToDecimalInt(uint64_t magnitude, bool negative, int& value) {
  if (negative) {
    // The negative side reaches one further: 2147483648 fits with a minus sign only. The negation
    // is done in 64 bits because that magnitude is no valid int.
    if (magnitude > static_cast<uint64_t>(INT_MAX) + 1) {
      value = INT_MIN;
      return false;
    }
    value = static_cast<int>(-static_cast<int64_t>(magnitude));
    return true;
  }
  if (magnitude > static_cast<uint64_t>(INT_MAX)) {
    value = INT_MAX;
    return false;
  }
  value = static_cast<int>(magnitude);
  return true;
}

// A hexadecimal 32-bit word as an int (0xFFFFFFFF is -1); false when it has more than 32 bits.
bool ToHexInt(uint64_t magnitude, bool negative, int& value) {
  if (magnitude > UINT32_MAX) {
    value = negative ? INT_MIN : INT_MAX;
    return false;
  }
  auto word = static_cast<uint32_t>(magnitude);
  // Unsigned negation wraps modulo 2^32, so "-1" becomes 0xFFFFFFFF and is stored as -1.
  if (negative) word = 0u - word;
  value = static_cast<int32_t>(word);
  return true;
}

int GetValue(std::FILE* f, const char* name, std::string& value, int& lineCount) {
  lineCount = 0;
  return IniFindKey(f, 0, name, value, lineCount);
}

// Created once and kept for the life of the process. It makes "." the decimal point whatever
// locale the program has set.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

int TrimCfgLine(std::string& text, bool cutComment) {
  if (cutComment) {
    // The comment goes first, so that blanks before it are trimmed too: "a = 5 ; x" becomes "a =
    // 5".
    std::size_t semicolon = text.find(';');
    if (semicolon != std::string::npos) text.erase(semicolon);
  }
  std::size_t end = text.size();
  while (end > 0 && IsBlank(static_cast<unsigned char>(text[end - 1]))) --end;
  std::size_t begin = 0;
  while (begin < end && IsBlank(static_cast<unsigned char>(text[begin]))) ++begin;
  // The tail is erased before the head, since removing the head would shift the position held in
  // end.
  text.erase(end);
  text.erase(0, begin);
  return static_cast<int>(text.size());
}

int ReadCfgLine(std::string& line, std::FILE* f, int& lineCount, TCfgComments comments) {
  const bool cutAnywhere = comments == TCfgComments::Anywhere;
  if (!f) return KR_STREAM_ERROR;
  for (;;) {
    // Counts physical lines, including blank and comment ones, and also the attempt that meets the
    // end: a three-line file leaves 4 more than the starting count.
    ++lineCount;
    line.clear();
    bool readAny = false;
    int c = EOF;
    // The lock is held for a whole line, which the unlocked reads require and which keeps another
    // thread from taking characters out of its middle.
    flockfile(f);
    while ((c = getc_unlocked(f)) != EOF) {
      readAny = true;
      if (c == '\n') break;
      // Characters past the limit are dropped but still read up to the line end, so the rest of a
      // long line is not taken for a new one.
      if (line.size() < CFG_LINE_MAX) line.push_back(static_cast<char>(c));
    }
    bool failed = c == EOF && ferror_unlocked(f);
    funlockfile(f);
    if (failed) return KR_STREAM_ERROR;
    // Tests whether anything was read, not whether the line is empty: a blank line is no end of
    // file, and a last line without a newline still counts.
    if (!readAny) return KR_EOF;
    if (TrimCfgLine(line, cutAnywhere) > 0 && line.front() != ';') return KR_FOUND;
  }
}

int IniFindKey(std::FILE* f, long startOffset, const char* name, std::string& value,
               int& lineCount, TCfgComments comments) {
  if (!name || !*name) return KR_BAD_VALUE;
  const bool cutAnywhere = comments == TCfgComments::Anywhere;
  // The count continues from the caller's value here. The offset must lie past any section header,
  // because the first section line ends the search.
  if (!f || std::fseek(f, startOffset, SEEK_SET) != 0) return KR_STREAM_ERROR;
  std::string line;
  std::string key;
  for (;;) {
    int r = ReadCfgLine(line, f, lineCount, comments);
    if (r == KR_EOF) return KR_NOT_FOUND;
    if (r != KR_FOUND) return r;
    if (IsSectionLine(line)) return KR_NOT_FOUND;
    // Splits at the first "=", so the value may contain more of them. Of repeated keys the first
    // wins, and an empty value still counts as found.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    key.assign(line, 0, eq);
    TrimCfgLine(key, cutAnywhere);
    if (EqualsIgnoreCase(key, name)) {
      value.assign(line, eq + 1);
      TrimCfgLine(value, cutAnywhere);
      return KR_FOUND;
    }
  }
}

int CfgGetInt(std::FILE* f, const char* name, int& value, bool hex, int min, int max,
              int& lineCount) {
  std::string text;
  int r = GetValue(f, name, text, lineCount);
  if (r != KR_FOUND) return r;
  uint64_t magnitude = 0;
  bool negative = false;
  if (!ParseMagnitude(text.c_str(), hex ? 16 : 10, magnitude, negative)) return KR_BAD_VALUE;
  bool fits = hex ? ToHexInt(magnitude, negative, value) : ToDecimalInt(magnitude, negative, value);
  // Out of range leaves the converted or clamped number in value, while a bad value leaves it
  // untouched. Hex limits apply to the signed result: 0xFFFFFFFF is -1 and fails a minimum of 0.
  return fits && value >= min && value <= max ? KR_FOUND : KR_OUT_OF_RANGE;
}

int CfgGetBool(std::FILE* f, const char* name, int& value, int& lineCount) {
  std::string text;
  int r = GetValue(f, name, text, lineCount);
  if (r != KR_FOUND) return r;
  uint64_t magnitude = 0;
  bool negative = false;
  if (!ParseMagnitude(text.c_str(), 10, magnitude, negative)) return KR_BAD_VALUE;
  bool fits = ToDecimalInt(magnitude, negative, value);
  // Only the number counts: "true" is a bad value, and "2" is out of range but still stored.
  return fits && (value == 0 || value == 1) ? KR_FOUND : KR_OUT_OF_RANGE;
}

int CfgGetDouble(const char* name, double& value, double min, double max, int& lineCount,
                 std::FILE* f) {
  std::string text;
  int r = GetValue(f, name, text, lineCount);
  if (r != KR_FOUND) return r;
  char* end = nullptr;
  double parsed = strtod_l(text.c_str(), &end, CLocale());
  // No progress means no number, as with an empty value. Text after a number is ignored, so "1,5"
  // gives 1.
  if (end == text.c_str()) return KR_BAD_VALUE;
  value = parsed;
  // A "nan" fails both comparisons and so comes out as out of range.
  return value >= min && value <= max ? KR_FOUND : KR_OUT_OF_RANGE;
}
