#pragma once
// The records of the work loop's data exchange: the controller's wait request, the action the
// PC answers it with (a code, then ActData or a vector block ActVec), and the confirmation word
// both sides use to close a scan-row, surface-probe or edge-scan exchange. All little-endian on
// the wire; the structs here are the in-memory form and convert field by field.

#include <array>
#include <cstdint>
#include <string>

#include "link/wire/mx_state.h"
#include "surface/seams/act_data.h"

// Flag 0x20 of a vector block: vector layer work without level control by the scanned surface.
inline constexpr uint8_t AV_VECLYR_NOZCTL = 0x20;

inline constexpr int WAIT_REQUEST_SIZE = 36;
inline constexpr int ACT_DATA_SIZE = 24;
inline constexpr int ACT_VEC_SIZE = 126;
inline constexpr int ACT_VEC_ENTRIES = 20;
// dz of a vector entry that is a command: byte 0 the code, byte 1 an argument, bytes 2..3 a value.
inline constexpr int16_t VEC_CMD_DZ = 0x7FFF;

// Closes a scan-row, surface-probe or edge-scan exchange; the controller knows the same value.
inline constexpr uint32_t MX_CONFIRM_WORD = 0x4B4F5743;

// The controller's request in HS_WAIT.
struct TWaitRequest {
  int32_t WFrameCur = 0;  // the last frame the controller took
  // MCMD_VECTOR: the frame the next vector block should start at, negative when none; any
  // kind: negative with a non-zero low half, a pause event.
  int32_t Request = 0;
  TMxState State;
  bool operator==(const TWaitRequest&) const = default;
};
TWaitRequest DecodeWaitRequest(const uint8_t* in);
void EncodeWaitRequest(const TWaitRequest& r, uint8_t* out);

std::array<uint8_t, ACT_DATA_SIZE> EncodeActData(const TActData& d);
TActData DecodeActData(const uint8_t* in);

// One entry of a vector block: three signed steps, or a command when Dz is VEC_CMD_DZ.
struct TVecEntry {
  int16_t Dx = 0;
  int16_t Dy = 0;
  int16_t Dz = 0;
  bool operator==(const TVecEntry&) const = default;
};
// A command entry: code, argument byte and 16-bit value.
TVecEntry MakeVecCmdEntry(uint8_t code, uint8_t arg, uint16_t value);

struct TActVec {
  int32_t StartFrame = 0;
  std::array<TVecEntry, ACT_VEC_ENTRIES> V{};
  uint8_t NVec = 0;
  uint8_t Flags = 0;
  bool operator==(const TActVec&) const = default;
};
std::array<uint8_t, ACT_VEC_SIZE> EncodeActVec(const TActVec& v);
TActVec DecodeActVec(const uint8_t* in);

// What the command log (LogMxCmdState) prints of the data exchange of the last GET beside the
// state: the action and its data in HS_WAIT, the vector block summary, the exchange's own text.
// The GET clears it before its exchange; the work thread alone uses it.
struct TCmdLogData {
  bool HasAction = false;
  uint8_t Act = ACT_NULL;
  TActData Data;
  int32_t WFrameReq = 0;  // wframe_cur + 1 of the request
  int32_t WFrame = 0;     // the PC's WFrame
  // MCMD_VECTOR: start frame, flags and count of the block sent.
  bool HasVec = false;
  int32_t VecStart = 0;
  uint16_t VecFlags = 0;
  uint16_t VecCount = 0;
  std::string Extra;  // appended last
  bool operator==(const TCmdLogData&) const = default;
};
