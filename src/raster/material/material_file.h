#pragma once
// Material files: a 36-byte header (magic 98, header size 36, the Y step unit three times, the
// material count and the current index of each table), then the raster table's materials and
// the vector table's, each written as TMaterial::Write writes it. Little-endian.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "raster/material/material_set.h"

constexpr size_t MATERIAL_FILE_HEADER_SIZE = 36;
constexpr int32_t MATERIAL_FILE_MAGIC = 98;

struct TMaterialFileHeader {
  int32_t Magic = 0;
  int32_t Size = 0;
  std::array<int32_t, 3> Step{};
  std::array<int32_t, 2> Count{};
  std::array<int32_t, 2> Cur{};
};

// The header from its 36 bytes.
TMaterialFileHeader ParseMaterialFileHeader(const uint8_t* bytes);
// Magic and size match, each step 1..100000, each count at most 99 and together below 100,
// each current index at least 0 and below its count.
bool IsValidMaterialFileHeader(const TMaterialFileHeader& h);

// The machine kind a raster material was made for: 1 diode laser (a power curve with a table
// and no exposure table), 0 CO2 laser (both tables), -1 impact (no power table).
int MaterialKind(const TMaterial& m);

// Writes both tables under the step: to a temporary file beside the path, renamed over it
// only after a complete write. A table with no material, a raster material in table 1 or a
// vector one in table 0, or any write failure leaves the old file as it was and gives false.
// A current index not below its count is written as 0.
bool WriteMaterialFile(const std::string& path, const std::array<const TMaterialSet*, 2>& sets,
                       int step);

// Hands TMaterial::Read the bytes of a file, from the front.
class TMaterialByteReader {
 public:
  explicit TMaterialByteReader(const std::string& bytes, size_t pos = 0)
      : Bytes(bytes), Pos(pos) {}
  bool operator()(uint8_t* buffer, size_t size, bool isRecord);
  size_t Position() const { return Pos; }

 private:
  const std::string& Bytes;
  size_t Pos;
};
