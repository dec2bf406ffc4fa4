#pragma once
// The tests' own reader and writer of the work list file "lst.kwv", byte by byte as the file's
// layout gives it, apart from the program's record code: the header, the records, each field at
// its offset, and the check word.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TWlFileRec {
  std::array<uint8_t, 168> Bytes{};

  std::string Name() const;
  int64_t Start() const { return I64(40); }
  int64_t End() const { return I64(48); }
  uint16_t Exit() const { return U16(56); }
  int16_t Kind() const { return static_cast<int16_t>(U16(58)); }
  uint16_t Check() const { return U16(166); }
  // The sum of bytes 0..165 modulo 65536.
  uint16_t Sum() const;
  int32_t I32(int at) const;
  int64_t I64(int at) const;
  uint16_t U16(int at) const;
  double F64(int at) const;
  std::string Text(int at, int size) const;
  void SetI32(int at, int32_t v);
  void SetI64(int at, int64_t v);
  void SetU16(int at, uint16_t v);
  void SetF64(int at, double v);
  void SetText(int at, const std::string& text);
  // Stores the right check word.
  void Seal();
};

struct TWlFile {
  int32_t Format = 0;
  int32_t HeaderSize = 0;
  std::vector<TWlFileRec> Recs;
  size_t Tail = 0;  // bytes behind the last whole record
};

// The file as it lies on disk (Format 0 and no records when shorter than its header).
TWlFile ReadWlFile(const std::string& path);
// The header 98, 8 and the records.
std::vector<uint8_t> WlFileBytes(const std::vector<TWlFileRec>& recs);
