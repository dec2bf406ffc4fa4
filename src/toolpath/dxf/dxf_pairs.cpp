/*
 * Cuts a buffer into lines and reads numbers from their text. The lines are views into the
 * caller's buffer, which must outlive them.
 */
#include "toolpath/dxf/dxf_pairs.h"

#include <charconv>
#include <cstring>

TDxfLines::TDxfLines(const char* data, size_t size) : P(data), End(data + size) {
  if (size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0) P += 3;
}

bool TDxfLines::Next(std::string_view& line) {
  if (P >= End) return false;
  const char* nl = static_cast<const char*>(std::memchr(P, '\n', static_cast<size_t>(End - P)));
  // A last line without a line feed runs to the end of the data; a line feed at the very end
  // starts no further empty line.
  const char* e = nl ? nl : End;
  size_t n = static_cast<size_t>(e - P);
  if (n && P[n - 1] == '\r') --n;
  line = std::string_view(P, n);
  P = nl ? nl + 1 : End;
  ++Lines;
  return true;
}

namespace {

bool IsDxfBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The text with leading blanks and one '+' sign skipped.
std::string_view DxfNumberText(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsDxfBlank(s[i])) ++i;
  // from_chars does not accept a leading plus sign, so it is skipped here.
  if (i < s.size() && s[i] == '+') ++i;
  return s.substr(i);
}

}  // namespace

std::string_view TrimDxfTrailing(std::string_view s) {
  size_t n = s.size();
  while (n && IsDxfBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view TrimDxfBlanks(std::string_view s) {
  s = TrimDxfTrailing(s);
  size_t i = 0;
  while (i < s.size() && IsDxfBlank(s[i])) ++i;
  return s.substr(i);
}

bool ParseDxfInt(std::string_view s, int& value) {
  s = DxfNumberText(s);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // Reading must reach the end of the text, so trailing blanks fail and have to be trimmed first.
  // The value may be changed even on false: "12x" stores 12.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDxfDouble(std::string_view s, double& value) {
  s = DxfNumberText(s);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
  // A number beyond the range of double also fails, through r.ec.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
