/*
 * Values are taken apart and rebuilt by shifts, lowest byte first, so neither the machine's byte
 * order nor the alignment of p matters. Signed integers and doubles go through the unsigned
 * functions with their bits unchanged. The caller must supply 2, 4 or 8 bytes at p.
 */
#pragma once
// Little-endian integers at a byte position, for records written and read field by field.

#include <bit>
#include <cstdint>

inline void PutLeU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutLe32(uint8_t* p, int32_t v) { PutLe32(p, static_cast<uint32_t>(v)); }
inline void PutLe64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutLeDouble(uint8_t* p, double v) { PutLe64(p, std::bit_cast<uint64_t>(v)); }

inline uint16_t GetLeU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t GetLeU32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}
inline int32_t GetLe32(const uint8_t* p) { return static_cast<int32_t>(GetLeU32(p)); }
inline uint64_t GetLe64(const uint8_t* p) {
  uint64_t v = 0;
  // Widened before the shift, since a promoted int cannot be shifted by 32 bits or more.
  for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}
inline double GetLeDouble(const uint8_t* p) { return std::bit_cast<double>(GetLe64(p)); }
