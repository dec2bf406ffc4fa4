#pragma once
// One machine vector command of the toolpath's command file: 24 bytes, little-endian, the record
// the controller's vector blocks are built from. A move carries step deltas of the three drive
// slots; a special command (dz word 0x7FFF) carries a code, a parameter byte and a 16-bit value.
// Both carry the position at the start of the command and the source line it came from.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The dz word of a special command.
constexpr int16_t VEC_SPECIAL = 0x7FFF;
// The largest step delta a move may carry; longer moves are split.
constexpr int VEC_MAX_DELTA = 32766;
// The line word: bits 0..30 the 0-based source line, bit 31 set when the modal motion was G0.
constexpr uint32_t VEC_LINE_MASK = 0x7FFFFFFFu;
constexpr uint32_t VEC_RAPID_BIT = 0x80000000u;

// Codes of special commands.
enum : uint8_t {
  VCMD_M0 = 64,         // program stop
  VCMD_M1 = 65,         // optional stop
  VCMD_M2 = 66,         // program end
  VCMD_SPINDLE_CW = 67,   // 'C' M3: parameter = start delay / 500 ms, value = S (<= 65000)
  VCMD_SPINDLE_CCW = 68,  // 'D' M4
  VCMD_SPINDLE_OFF = 69,  // 'E' M5
  VCMD_COOLANT_ON = 72,   // 'H' M8
  VCMD_COOLANT_OFF = 73,  // 'I' M9
  VCMD_DWELL = 78,        // 'N' G4: parameter = dwell / 500 ms
  VCMD_M30 = 94,          // '^' program end and rewind
  VCMD_Z_UP = 252,        // two-level Z
  VCMD_Z_DOWN = 253,
  VCMD_FEED = 254,        // parameter bit 0: the next command is rapid; value = feed / 10
  VCMD_LINE = 255,        // a line that made no other command; also the end marker
};

// The value of a feed command counts in tens of micrometres per second.
constexpr int VEC_FEED_UNIT = 10;

struct TVecCmd {
  int16_t Dx = 0;   // move: steps of slot 0; special: byte 0 code, byte 1 parameter
  int16_t Dy = 0;   // move: steps of slot 1; special: the value
  int16_t Dz = 0;   // move: steps of slot 2; VEC_SPECIAL for a special
  int16_t ZCorr = 0;  // Z correction in steps, only in the surface-corrected list
  int32_t X = 0, Y = 0, Z = 0;  // position at the start of the command, micrometres
  uint32_t Line = 0;            // VEC_LINE_MASK / VEC_RAPID_BIT

  bool IsSpecial() const { return Dz == VEC_SPECIAL; }
  uint8_t Code() const { return static_cast<uint8_t>(static_cast<uint16_t>(Dx) & 0xFF); }
  uint8_t Param() const { return static_cast<uint8_t>(static_cast<uint16_t>(Dx) >> 8); }
  uint16_t Value() const { return static_cast<uint16_t>(Dy); }
  int LineIndex() const { return static_cast<int>(Line & VEC_LINE_MASK); }
  bool IsRapid() const { return (Line & VEC_RAPID_BIT) != 0; }
  // A line marker or end marker, or a move of no steps.
  bool IsNull() const;
  // Fills this record as a special: code, 0x7FFF in dz, parameter and value by the code's rule.
  void MakeSpecial(int code, int value);
  // The feed in micrometres per second that a feed command sets (at least 1).
  int GetFeed() const;
};
static_assert(sizeof(TVecCmd) == 24, "command records are 24 bytes");

// A record from its three little-endian 64-bit words: the deltas and ZCorr, X and Y, Z and
// Line. Whole-word stores, for the generation that writes millions of records.
inline void PutCmdWords(TVecCmd& cmd, uint64_t w0, uint64_t w1, uint64_t w2) {
  static_assert(std::endian::native == std::endian::little, "records are little-endian");
  static_assert(offsetof(TVecCmd, X) == 8 && offsetof(TVecCmd, Z) == 16);
  auto* const out = reinterpret_cast<unsigned char*>(&cmd);
  std::memcpy(out, &w0, 8);
  std::memcpy(out + 8, &w1, 8);
  std::memcpy(out + 16, &w2, 8);
}
