/*
 * Converts the state record at fixed byte offsets, so struct padding and host byte order never
 * reach the wire.
 */
#include "link/wire/mx_state.h"

#include "common/files/le_bytes.h"

// Reads 28 bytes without a length check; the caller must have received them all.
TMxState DecodeMxState(const uint8_t* in) {
  TMxState s;
  s.X = GetLe32(in);
  s.Y = GetLe32(in + 4);
  s.Z = GetLe32(in + 8);
  s.W4 = GetLe32(in + 12);
  s.W5 = GetLe32(in + 16);
  s.Flags = GetLeU32(in + 20);
  s.Detail = GetLeU16(in + 24);
  s.Err = GetLeU16(in + 26);
  return s;
}

void EncodeMxState(const TMxState& s, uint8_t* out) {
  PutLe32(out, s.X);
  PutLe32(out + 4, s.Y);
  PutLe32(out + 8, s.Z);
  PutLe32(out + 12, s.W4);
  PutLe32(out + 16, s.W5);
  PutLe32(out + 20, s.Flags);
  PutLeU16(out + 24, s.Detail);
  PutLeU16(out + 26, s.Err);
}
