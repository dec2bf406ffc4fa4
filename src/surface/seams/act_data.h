#pragma once
// The action the PC answers the controller's wait request with: its code and the ActData that
// follows it. The relief chooses the actions of a surface probe run, so these sit with its
// scanning seam, below the link that carries them on the wire (link/wire/work_loop_data.h).

#include <cstdint>

// Action codes, one byte with its CRC.
enum : uint8_t {
  ACT_NULL = 0,  // nothing to do now
  ACT_LINE = 1,  // a raster row
  ACT_MOVE = 2,  // a move
  ACT_STOP = 3,  // a stop step: touch, magnet check, tool change, surface probe
  ACT_VEC = 4,   // a vector block follows
  ACT_SCAN = 5   // a scan row
};

// Flags of ActData (and, from AF_RESUME to AF_VECLAST, of ActVec's flags byte).
enum : uint32_t {
  AF_LEFT = 0x1,
  AF_RIGHT = 0x2,
  AF_RESUME = 0x4,
  AF_VECDIRBACK = 0x8,
  AF_VECLAST = 0x10,
  AF_ZCTL = 0x20,
  AF_ZOFF = 0x40,
  AF_MOVEOUTSW = 0x80,
  AF_CLRABS = 0x100,
  AF_ESW_NOERR = 0x200,
  AF_RETUNIDIR = 0x400,
  AF_MOVEXFIRST = 0x800,
  AF_NOERR_MGALOW = 0x1000,
  AF_MGINTERLACE = 0x2000,
  AF_MGSAVETESTFA = 0x4000,
  AF_ZBASE = 0x8000,
  AF_ZPRESCAN = 0x10000
};
inline constexpr int AF_NAMED_BITS = 17;

struct TActData {
  int32_t X = 0;
  int32_t Y = 0;
  // Bytes 8..11: ACT_LINE: raster bytes that follow (low half) and prescan Z values (high
  // half); ACT_MOVE: z; ACT_SCAN: the signed count of x positions.
  int32_t Z = 0;
  int32_t Value = 0;  // ACT_LINE: the row packer's value
  int32_t Frame = 0;  // WFrame
  uint32_t Flags = 0;  // AF_*
  bool operator==(const TActData&) const = default;

  uint16_t RowBytes() const { return static_cast<uint16_t>(Z); }
  uint16_t PrescanCount() const { return static_cast<uint16_t>(static_cast<uint32_t>(Z) >> 16); }
  void SetRowBytes(uint16_t n) { Z = static_cast<int32_t>((static_cast<uint32_t>(Z) & 0xFFFF0000u) | n); }
  void SetPrescanCount(uint16_t n) {
    Z = static_cast<int32_t>((static_cast<uint32_t>(Z) & 0xFFFFu) | (static_cast<uint32_t>(n) << 16));
  }
};
