#pragma once
// The controller's 28-byte state record, sent after VIEW, START and GET and inside the INFO
// reply. On the wire it is seven little-endian fields; DecodeMxState and EncodeMxState convert
// field by field.

#include <cstddef>
#include <cstdint>

inline constexpr int MX_STATE_SIZE = 28;

// Bits of the state flags word.
enum : uint32_t {
  MXS_ABS_MODE = 0x1000,     // INFO: the position is in absolute coordinates
  MXS_INDEX_VALID = 0x2000,  // the fifth word holds the current frame or line index
  MXS_PAUSED = 0x4000,       // the controller is paused
  MXS_WPZ_WRITTEN = 0x8000,  // INFO: the workpiece zero point was written
  M_RIBASE = 0x10000         // the fourth word holds the relief base
};

struct TMxState {
  int32_t X = 0;        // 0: position in motor steps
  int32_t Y = 0;        // 4
  int32_t Z = 0;        // 8
  int32_t W4 = 0;       // 12: command-dependent (touch result, magnet-sensor delta, ...)
  int32_t W5 = 0;       // 16: command-dependent (frame or line index, touch result, ...)
  uint32_t Flags = 0;   // 20: MXS_* and the work loop's bits
  uint16_t Detail = 0;  // 24: detail of the error word, warning bits, EspCode
  uint16_t Err = 0;     // 26: error word OE_*

  bool operator==(const TMxState&) const = default;
};

TMxState DecodeMxState(const uint8_t* in);
void EncodeMxState(const TMxState& s, uint8_t* out);
