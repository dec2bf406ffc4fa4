#pragma once
// The 76-byte command block the controller receives before every work command (and behind the
// setup block of a setup write): nineteen 32-bit little-endian words. The words from byte 52 on
// depend on the command kind.

#include <array>
#include <cstdint>

constexpr int MCMD_BLOCK_SIZE = 76;
constexpr int MCMD_BLOCK_KIND_WORDS = 6;

// Flags word (byte 0); the same word opens the START request.
enum : uint32_t {
  MC_SECONDPASS = 0x1,
  MC_RESUMED = 0x2,
  MC_CLRERRTBL = 0x4,
  MC_DOT = 0x8,
  MC_EXTMODES = 0x10,
  MC_ZCTL = 0x20,
  MC_RESERVED_00 = 0x80,
  MC_COMB = 0x100,
  MC_VECTORSXY = 0x200,
  MC_CONTOUR = 0x400,
  MC_CONTOUR_SENSOR = 0x800,
  MC_SCANTOUCH = 0x1000,
  MC_MILLSCAN = 0x2000,
  MC_MILLMARK = 0x4000,
  MC_MILLOVRFF = 0x8000,
  MC_TCH_TONLY = 0x10000,
  MC_ZPRESCAN = 0x20000,
  MC_LPUMPCHECK_ON = 0x40000,
  MC_STARTSPND_MPOS = 0x80000,
  MC_LASERSCAN = 0x100000,
  MC_HASSPNDMCODE = 0x200000,
  MC_ESCAN = 0x400000
};

// Names of flag bits 0..22 in bit order, each after a blank (bit 6: the blank alone).
constexpr int MC_N_FLAG_NAMES = 23;
extern const char* const MCmdFlagNames[MC_N_FLAG_NAMES];

// The R base sent while no saved one applies.
constexpr int32_t MC_NO_RIBASE = -10000000;

struct TMCmdBlock {
  uint32_t Flags = 0;          // 0
  int32_t MCmd = 0;            // 4
  uint32_t Date = 0;           // 8: the date word in the low 16 bits
  int32_t WFrameStart = 0;     // 12
  int32_t RiBase = 0;          // 16
  int32_t ZTchBase = 0;        // 20
  int32_t ZTchBasePScan = 0;   // 24
  int32_t AccRampWorkMkm = 0;  // 28
  int32_t AccRampEmergMkm = 0; // 32
  int32_t HStep = 0;           // 36: step-divider word
  int32_t Ovr = 0;             // 40: feed override
  int32_t F = 0;               // 44: frequency or spindle speed
  int32_t AP = 0;              // 48: amplitude or power, or the spindle record
  std::array<int32_t, MCMD_BLOCK_KIND_WORDS> Kind{};  // 52..75

  // The spindle record's halves of word 48: 64 + M-code, and the spindle delay in ms.
  void SetSpindle(int mcode64, int delayMs);
  bool operator==(const TMCmdBlock&) const = default;
};

using TMCmdBytes = std::array<uint8_t, MCMD_BLOCK_SIZE>;
TMCmdBytes SerializeMCmdBlock(const TMCmdBlock& b);
TMCmdBlock DeserializeMCmdBlock(const TMCmdBytes& bytes);
