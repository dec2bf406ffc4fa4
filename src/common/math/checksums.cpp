/*
 * Computes a table-driven CRC-8 and a bitwise CRC-16. The record and text functions feed Crc16Byte
 * one byte at a time and restart it on the first, so they overwrite the shared gCrc16; a byte-wise
 * run in progress must not be mixed with them.
 */
#include "common/math/checksums.h"

#include <array>

uint16_t gCrc16 = 0;

namespace {

constexpr uint8_t CRC8_POLY = 0x8C;     // 0x31 reflected
constexpr uint16_t CRC16_POLY = 0xA001;  // 0x8005 reflected

constexpr std::array<uint8_t, 256> MakeCrc8Table() {
  std::array<uint8_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    uint8_t crc = static_cast<uint8_t>(i);
    for (int bit = 0; bit < 8; ++bit)
      crc = static_cast<uint8_t>((crc & 1) ? (crc >> 1) ^ CRC8_POLY : crc >> 1);
    // Entry i is the CRC-8 of the single byte i, so GetCrc8 needs one lookup per byte.
    table[static_cast<size_t>(i)] = crc;
  }
  return table;
}

constexpr std::array<uint8_t, 256> CRC8_TABLE = MakeCrc8Table();

}  // namespace

uint8_t GetCrc8(const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint8_t crc = 0;
  for (size_t i = 0; i < n; ++i) crc = CRC8_TABLE[crc ^ p[i]];
  return crc;
}

uint16_t Crc16Byte(uint8_t byte, bool restart) {
  if (restart) gCrc16 = 0;
  // After a restart, byte 0x01 gives 0xC0C1.
  uint16_t crc = gCrc16 ^ byte;
  for (int bit = 0; bit < 8; ++bit)
    crc = static_cast<uint16_t>((crc & 1) ? (crc >> 1) ^ CRC16_POLY : crc >> 1);
  gCrc16 = crc;
  return crc;
}

uint16_t CalcWorkStateCrc(const uint8_t* record) {
  uint16_t crc = 0;
  for (size_t i = 0; i < WORK_STATE_CRC_BYTES; ++i) crc = Crc16Byte(record[i], i == 0);
  return crc;
}

uint16_t StrCrc16(std::string_view text) {
  uint16_t crc = 0;
  // An empty text never reaches Crc16Byte, so gCrc16 keeps its old value.
  for (size_t i = 0; i < text.size(); ++i)
    crc = Crc16Byte(static_cast<uint8_t>(text[i]), i == 0);
  return crc;
}
