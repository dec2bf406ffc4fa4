/*
 * Converts the work loop's records between their structs and fixed little-endian layouts. Encoders
 * and decoders must use the same offsets, and the decoders trust the caller to supply a full
 * record, as they get no length.
 */
#include "link/wire/work_loop_data.h"

#include "common/files/le_bytes.h"

TWaitRequest DecodeWaitRequest(const uint8_t* in) {
  TWaitRequest r;
  r.WFrameCur = GetLe32(in);
  r.Request = GetLe32(in + 4);
  // The state record follows the two words: 8 + 28 bytes make the 36 of WAIT_REQUEST_SIZE.
  r.State = DecodeMxState(in + 8);
  return r;
}

void EncodeWaitRequest(const TWaitRequest& r, uint8_t* out) {
  PutLe32(out, r.WFrameCur);
  PutLe32(out + 4, r.Request);
  EncodeMxState(r.State, out + 8);
}

std::array<uint8_t, ACT_DATA_SIZE> EncodeActData(const TActData& d) {
  // Six 4-byte fields fill the 24 bytes exactly.
  std::array<uint8_t, ACT_DATA_SIZE> b{};
  PutLe32(b.data(), d.X);
  PutLe32(b.data() + 4, d.Y);
  PutLe32(b.data() + 8, d.Z);
  PutLe32(b.data() + 12, d.Value);
  PutLe32(b.data() + 16, d.Frame);
  PutLe32(b.data() + 20, d.Flags);
  return b;
}

TActData DecodeActData(const uint8_t* in) {
  TActData d;
  d.X = GetLe32(in);
  d.Y = GetLe32(in + 4);
  d.Z = GetLe32(in + 8);
  d.Value = GetLe32(in + 12);
  d.Frame = GetLe32(in + 16);
  d.Flags = GetLeU32(in + 20);
  return d;
}

TVecEntry MakeVecCmdEntry(uint8_t code, uint8_t arg, uint16_t value) {
  TVecEntry e;
  // Code 0x05 with argument 0x12 gives 0x1205. An argument from 0x80 up makes Dx negative, but the
  // bits stay the same.
  e.Dx = static_cast<int16_t>(code | (arg << 8));
  e.Dy = static_cast<int16_t>(value);
  e.Dz = VEC_CMD_DZ;
  return e;
}

std::array<uint8_t, ACT_VEC_SIZE> EncodeActVec(const TActVec& v) {
  std::array<uint8_t, ACT_VEC_SIZE> b{};
  PutLe32(b.data(), v.StartFrame);
  // All 20 entries are written whatever NVec says, which keeps NVec at the fixed offset 4 + 6 * 20
  // = 124.
  for (int i = 0; i < ACT_VEC_ENTRIES; ++i) {
    uint8_t* p = b.data() + 4 + 6 * i;
    PutLeU16(p, static_cast<uint16_t>(v.V[i].Dx));
    PutLeU16(p + 2, static_cast<uint16_t>(v.V[i].Dy));
    PutLeU16(p + 4, static_cast<uint16_t>(v.V[i].Dz));
  }
  b[124] = v.NVec;
  b[125] = v.Flags;
  return b;
}

TActVec DecodeActVec(const uint8_t* in) {
  TActVec v;
  v.StartFrame = GetLe32(in);
  for (int i = 0; i < ACT_VEC_ENTRIES; ++i) {
    const uint8_t* p = in + 4 + 6 * i;
    // The cast restores the sign: 0xFFFF on the wire becomes a step of -1.
    v.V[i] = {static_cast<int16_t>(GetLeU16(p)), static_cast<int16_t>(GetLeU16(p + 2)),
              static_cast<int16_t>(GetLeU16(p + 4))};
  }
  v.NVec = in[124];
  v.Flags = in[125];
  return v;
}
