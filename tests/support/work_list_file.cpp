/*
 * Splits a work list file's bytes into 168-byte records and joins records into such bytes again.
 * Numeric fields pass through Le and PutLe, low byte first whatever the machine's own order, while
 * text is copied as it stands. Setters leave the check word as it was, so Seal comes after the
 * last change. Reading compares neither the header nor the check words, leaving that to the
 * caller.
 */
#include "support/work_list_file.h"

#include <cstring>

#include "support/file_contents.h"

namespace {

uint64_t Le(const uint8_t* p, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void PutLe(uint8_t* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::string TWlFileRec::Name() const { return Text(0, 40); }

// Leaves out the check word itself, so sealing twice stores the same value; 166 bytes of 255 make
// 42330, so the mask never cuts.
uint16_t TWlFileRec::Sum() const {
  unsigned sum = 0;
  for (int i = 0; i < 166; ++i) sum += Bytes[static_cast<size_t>(i)];
  return static_cast<uint16_t>(sum & 0xFFFF);
}

int32_t TWlFileRec::I32(int at) const { return static_cast<int32_t>(Le(&Bytes[static_cast<size_t>(at)], 4)); }
int64_t TWlFileRec::I64(int at) const { return static_cast<int64_t>(Le(&Bytes[static_cast<size_t>(at)], 8)); }
uint16_t TWlFileRec::U16(int at) const { return static_cast<uint16_t>(Le(&Bytes[static_cast<size_t>(at)], 2)); }
double TWlFileRec::F64(int at) const {
  const uint64_t bits = Le(&Bytes[static_cast<size_t>(at)], 8);
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
// A text that fills its whole field has no terminator, hence the bounded length.
std::string TWlFileRec::Text(int at, int size) const {
  const auto* p = reinterpret_cast<const char*>(&Bytes[static_cast<size_t>(at)]);
  return std::string(p, strnlen(p, static_cast<size_t>(size)));
}
void TWlFileRec::SetI32(int at, int32_t v) { PutLe(&Bytes[static_cast<size_t>(at)], static_cast<uint32_t>(v), 4); }
void TWlFileRec::SetI64(int at, int64_t v) { PutLe(&Bytes[static_cast<size_t>(at)], static_cast<uint64_t>(v), 8); }
void TWlFileRec::SetU16(int at, uint16_t v) { PutLe(&Bytes[static_cast<size_t>(at)], v, 2); }
void TWlFileRec::SetF64(int at, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  PutLe(&Bytes[static_cast<size_t>(at)], bits, 8);
}
// Adds no terminator and clears nothing: a short text over a longer one keeps the old tail.
void TWlFileRec::SetText(int at, const std::string& text) {
  std::memcpy(&Bytes[static_cast<size_t>(at)], text.data(), text.size());
}
void TWlFileRec::Seal() { SetU16(166, Sum()); }

TWlFile ReadWlFile(const std::string& path) {
  const std::vector<uint8_t> b = ReadBytes(path);
  TWlFile f;
  if (b.size() < 8) return f;
  f.Format = static_cast<int32_t>(Le(b.data(), 4));
  f.HeaderSize = static_cast<int32_t>(Le(b.data() + 4, 4));
  size_t at = 8;
  // Records start at byte 8 whatever HeaderSize says; 349 bytes give two records and a Tail of 5.
  for (; at + 168 <= b.size(); at += 168) {
    TWlFileRec r;
    std::memcpy(r.Bytes.data(), b.data() + at, 168);
    f.Recs.push_back(r);
  }
  f.Tail = b.size() - at;
  return f;
}

std::vector<uint8_t> WlFileBytes(const std::vector<TWlFileRec>& recs) {
  std::vector<uint8_t> b(8);
  PutLe(b.data(), 98, 4);
  PutLe(b.data() + 4, 8, 4);
  for (const TWlFileRec& r : recs) b.insert(b.end(), r.Bytes.begin(), r.Bytes.end());
  return b;
}
