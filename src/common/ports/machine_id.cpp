/*
 * Validates a machine id by recomputing its check bits and writes it as text, optionally behind a
 * firmware version. Formatting goes through the same validation, so a failing id is never printed
 * as digits of its own.
 */
#include "common/ports/machine_id.h"

#include <cstdio>

namespace {

constexpr int64_t MX_ID_FIRST = 0x02000000;
constexpr int64_t MX_ID_LAST = 0x02FFFFFF;
constexpr int CHECK_SHIFT = 21;
constexpr uint32_t PAYLOAD_MASK = (1u << CHECK_SHIFT) - 1;

// A payload of 1 gives check 1, so 0x02200001 is a valid id.
uint32_t MxIdCheck(uint32_t payload) {
  return (payload + (payload >> 3) + (payload >> 7) + (payload >> 16)) & 7u;
}

}  // namespace

bool IsMxId(int64_t value) {
  if (value < MX_ID_FIRST || value > MX_ID_LAST) return false;
  const uint32_t id = static_cast<uint32_t>(value);
  return ((id >> CHECK_SHIFT) & 7u) == MxIdCheck(id & PAYLOAD_MASK);
}

bool FormatMxVersionId(int64_t id, std::string& text, uint8_t version, char versionLetter) {
  text.clear();
  char buf[32];
  // Version 98 with letter A gives "12.2A - ", from 98 / 80 = 1, 98 / 8 % 10 = 2 and 98 % 8 = 2.
  if (version != 0 && versionLetter != 0) {
    const unsigned v = version;
    const char tens = v / 80 ? static_cast<char>('0' + v / 80) : ' ';
    std::snprintf(buf, sizeof buf, "%c%c.%c%c - ", tens, static_cast<char>('0' + v / 8 % 10),
                  static_cast<char>('0' + v % 8), versionLetter);
    text = buf;
  }
  // A version already in text stays in front of the zeros.
  if (!IsMxId(id)) {
    text += "000.000.000";
    return false;
  }
  const uint32_t u = static_cast<uint32_t>(id);
  std::snprintf(buf, sizeof buf, "%03u.%03u.%03u", u & 0xFFu, (u >> 8) & 0xFFu, (u >> 16) & 0xFFu);
  text += buf;
  return true;
}
