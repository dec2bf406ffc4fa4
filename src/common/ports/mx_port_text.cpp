/*
 * Converts a port value to text and back, with IsMxId deciding in both directions which USB ids
 * count. Parsing builds its result in locals and writes value only on success, so a rejected text
 * leaves the caller's value alone.
 */
#include "common/ports/mx_port_text.h"

#include <charconv>
#include <cstdio>

#include "common/ports/machine_id.h"

namespace {

constexpr int NO_PORT = -1;
constexpr int MAX_COM_PORT = 100;
constexpr int MX_ID_BASE = 0x02000000;

// Digits at the front of s, as "%u" reads them; s is advanced past them.
bool ReadUnsigned(std::string_view& s, unsigned& v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end == s.data()) return false;
  s.remove_prefix(static_cast<size_t>(end - s.data()));
  return true;
}

}  // namespace

std::string FormatMxPort(int value) {
  char buf[16];
  if (value >= 0 && value <= MAX_COM_PORT) {
    std::snprintf(buf, sizeof buf, "%d", value);
    return buf;
  }
  // -1 also ends here, as the empty text.
  if (!IsMxId(value)) return {};
  std::snprintf(buf, sizeof buf, "%03u.%03u.%03u", value & 0xFFu, (value >> 8) & 0xFFu,
                (value >> 16) & 0xFFu);
  return buf;
}

bool ParseMxPort(std::string_view text, int& value) {
  if (text.empty()) {
    value = NO_PORT;
    return true;
  }
  std::string_view s = text;
  unsigned first = 0;
  if (!ReadUnsigned(s, first)) return false;
  // A lone number can only be 0 or a COM port; a USB id needs its three parts.
  if (s.empty()) {
    if (first > MAX_COM_PORT) return false;
    value = static_cast<int>(first);
    return true;
  }
  unsigned parts[3] = {first, 0, 0};
  for (int i = 1; i < 3; ++i) {
    if (s.empty() || s.front() != '.') return false;
    s.remove_prefix(1);
    if (!ReadUnsigned(s, parts[i])) return false;
  }
  if (!s.empty()) return false;
  // Must come before the parts are combined, as a part of 256 would carry into the next byte.
  for (unsigned p : parts) {
    if (p > 255) return false;
  }
  // "001.000.032" gives 0x02000000 + 1 + 0x200000 = 0x02200001, which carries its check.
  const int id = MX_ID_BASE + static_cast<int>(parts[0] + (parts[1] << 8) + (parts[2] << 16));
  if (!IsMxId(id)) return false;
  value = id;
  return true;
}
