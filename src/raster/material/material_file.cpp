/*
 * Turns the two material tables into the bytes of one file and provides the pieces for reading
 * them back. Writing checks both tables, builds header and materials in memory, and only then
 * hands the bytes to ReplaceFile. For reading, the header is parsed, then validated separately,
 * and TMaterialByteReader feeds the records that follow to TMaterial::Read. Nothing marks where
 * the raster materials end and the vector ones begin; only the counts in the header tell.
 */
#include "raster/material/material_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/files/file_replace.h"
#include "common/files/le_bytes.h"

namespace {

constexpr int32_t MAX_FILE_STEP = 100000;

// write may accept only part of the data, so the loop goes on from where it stopped. A result of 0
// or less ends it with false.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool TableHoldsItsKind(const TMaterialSet& s, bool vectorTable) {
  if (s.Count < 1 || s.Count > MAX_MATERIALS) return false;
  for (int i = 0; i < s.Count; ++i)
    if ((s.Materials[static_cast<size_t>(i)].MtMode == MT_VECTOR) != vectorTable) return false;
  return true;
}

}  // namespace

// Needs 36 readable bytes and judges none of the values. Counts lie at 20 and 24, current indexes
// at 28 and 32.
TMaterialFileHeader ParseMaterialFileHeader(const uint8_t* b) {
  TMaterialFileHeader h;
  h.Magic = GetLe32(b);
  h.Size = GetLe32(b + 4);
  for (size_t i = 0; i < 3; ++i) h.Step[i] = GetLe32(b + 8 + 4 * i);
  for (size_t i = 0; i < 2; ++i) {
    h.Count[i] = GetLe32(b + 20 + 4 * i);
    h.Cur[i] = GetLe32(b + 28 + 4 * i);
  }
  return h;
}

bool IsValidMaterialFileHeader(const TMaterialFileHeader& h) {
  if (h.Magic != MATERIAL_FILE_MAGIC || h.Size != static_cast<int32_t>(MATERIAL_FILE_HEADER_SIZE))
    return false;
  for (int32_t s : h.Step)
    if (s < 1 || s > MAX_FILE_STEP) return false;
  // An index of at least 0 and below its count forces the count to be at least 1, so an empty
  // table is refused.
  for (size_t i = 0; i < 2; ++i)
    if (h.Count[i] > MAX_MATERIALS || h.Cur[i] < 0 || h.Cur[i] >= h.Count[i]) return false;
  // Limits both tables together: 60 and 39 materials pass, 60 and 40 do not.
  return h.Count[0] + h.Count[1] < MATERIAL_SLOTS;
}

int MaterialKind(const TMaterial& m) {
  if (!m.AC_P.HasTable()) return -1;
  return m.AC_A.HasTable() ? 0 : 1;
}

bool WriteMaterialFile(const std::string& path, const std::array<const TMaterialSet*, 2>& sets,
                       int step) {
  if (!TableHoldsItsKind(*sets[0], false) || !TableHoldsItsKind(*sets[1], true)) {
    errno = EINVAL;
    return false;
  }
  std::string bytes(MATERIAL_FILE_HEADER_SIZE, '\0');
  auto* h = reinterpret_cast<uint8_t*>(bytes.data());
  PutLe32(h, MATERIAL_FILE_MAGIC);
  PutLe32(h + 4, static_cast<int32_t>(MATERIAL_FILE_HEADER_SIZE));
  for (size_t i = 0; i < 3; ++i) PutLe32(h + 8 + 4 * i, step);
  for (size_t t = 0; t < 2; ++t) {
    const TMaterialSet& s = *sets[t];
    PutLe32(h + 20 + 4 * t, s.Count);
    PutLe32(h + 28 + 4 * t, s.CurIndex >= 0 && s.CurIndex < s.Count ? s.CurIndex : 0);
  }
  const TMaterial::TWriter append = [&bytes](const uint8_t* data, size_t size) {
    bytes.append(reinterpret_cast<const char*>(data), size);
    return true;
  };
  for (const TMaterialSet* s : sets)
    for (int i = 0; i < s->Count; ++i) {
      // Write drops the tables of a vector material, so it works on a copy and the caller's set
      // stays unchanged.
      TMaterial copy = s->Materials[static_cast<size_t>(i)];
      if (!copy.Write(append)) return false;
    }
  return ReplaceFile(path, [&bytes](int fd) {
    return WriteAll(fd, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  });
}

bool TMaterialByteReader::operator()(uint8_t* buffer, size_t size, bool) {
  // Pos is compared first because the subtraction is unsigned and would wrap if the start lay past
  // the end. A refused read leaves Pos where it was.
  if (Pos > Bytes.size() || Bytes.size() - Pos < size) return false;
  std::memcpy(buffer, Bytes.data() + Pos, size);
  Pos += size;
  return true;
}
