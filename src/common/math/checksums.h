#pragma once
// The program's two checksums. Every block exchanged with the controller carries a CRC-8
// (CRC-8/MAXIM: reflected polynomial 0x31, initial 0, no final xor). The saved work state and
// the scan-grid text carry a CRC-16/ARC (reflected polynomial 0x8005, initial 0, no final xor),
// built byte by byte in the running value gCrc16.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Bytes of the work-state record covered by its CRC; the CRC is stored right behind them.
inline constexpr size_t WORK_STATE_CRC_BYTES = 4100;

// The running CRC-16 of Crc16Byte.
extern uint16_t gCrc16;

// CRC-8 of n bytes; 0 for n == 0.
uint8_t GetCrc8(const void* data, size_t n);
// Adds one byte to gCrc16, least significant bit first, after setting gCrc16 to 0 when
// restart is set; returns the new gCrc16.
uint16_t Crc16Byte(uint8_t byte, bool restart);
// CRC-16 of the first WORK_STATE_CRC_BYTES bytes of a work-state record image.
uint16_t CalcWorkStateCrc(const uint8_t* record);
// CRC-16 of the characters of a text; 0 for an empty text.
uint16_t StrCrc16(std::string_view text);
