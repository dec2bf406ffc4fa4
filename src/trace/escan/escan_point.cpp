/*
 * Converts an edge-scan record between the controller's little-endian bytes and TEScanPt, both
 * ways at the same fixed offsets, so a change to one function needs the same change in the other.
 */
#include "trace/escan/escan_point.h"

#include "common/files/le_bytes.h"

TEScanPt DecodeEScanPt(const TEScanPoint& b) {
  TEScanPt p;
  p.flags = GetLe32(b.data());
  p.ptc = {GetLe32(b.data() + 4), GetLe32(b.data() + 8)};
  p.rc = GetLe32(b.data() + 12);
  p.ia0 = GetLe32(b.data() + 16);
  p.ia_cont = GetLe32(b.data() + 20);
  p.pt = {GetLe32(b.data() + 24), GetLe32(b.data() + 28)};
  // The cast restores the sign: ESCAN_Z_NONE, -32767, travels as 32769.
  p.z = static_cast<int16_t>(GetLeU16(b.data() + 32));
  return p;
}

TEScanPoint EncodeEScanPt(const TEScanPt& p) {
  TEScanPoint b{};
  PutLe32(b.data(), p.flags);
  PutLe32(b.data() + 4, p.ptc.x);
  PutLe32(b.data() + 8, p.ptc.y);
  PutLe32(b.data() + 12, p.rc);
  PutLe32(b.data() + 16, p.ia0);
  PutLe32(b.data() + 20, p.ia_cont);
  PutLe32(b.data() + 24, p.pt.x);
  PutLe32(b.data() + 28, p.pt.y);
  PutLeU16(b.data() + 32, static_cast<uint16_t>(p.z));
  return b;
}
