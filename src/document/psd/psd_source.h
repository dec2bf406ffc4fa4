#pragma once
// The Photoshop file mapped read-only, and a cursor that reads its big-endian numbers. Every
// read is checked against the file's length: one that would pass the end fails.

#include <cstddef>
#include <cstdint>
#include <string>

class TPsdSource {
 public:
  TPsdSource() = default;
  ~TPsdSource();
  TPsdSource(const TPsdSource&) = delete;
  TPsdSource& operator=(const TPsdSource&) = delete;

  // Maps the regular file; false when it cannot be opened or mapped.
  bool Open(const std::string& path);
  const uint8_t* Data() const { return Bytes; }
  int64_t Size() const { return Length; }
  // The range [offset, offset + count) lies inside the file.
  bool Holds(int64_t offset, int64_t count) const {
    return offset >= 0 && count >= 0 && offset <= Length && count <= Length - offset;
  }

 private:
  const uint8_t* Bytes = nullptr;
  int64_t Length = 0;
  void* Mapped = nullptr;
  size_t MappedSize = 0;
};

class TPsdCursor {
 public:
  explicit TPsdCursor(const TPsdSource& source, int64_t pos = 0) : Source(source), Pos(pos) {}

  int64_t Position() const { return Pos; }
  bool Seek(int64_t pos) {
    if (pos < 0 || pos > Source.Size()) return false;
    Pos = pos;
    return true;
  }
  bool Skip(int64_t count) { return count >= 0 && Source.Holds(Pos, count) && Seek(Pos + count); }
  bool U8(uint32_t& v) { return Get(1, v); }
  bool U16(uint32_t& v) { return Get(2, v); }
  bool U32(uint32_t& v) { return Get(4, v); }
  bool I16(int32_t& v) {
    uint32_t u = 0;
    if (!Get(2, u)) return false;
    v = static_cast<int16_t>(u);
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!Get(4, u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  // The next bytes, without moving; null when fewer are left.
  const uint8_t* Peek(int64_t count) const {
    return Source.Holds(Pos, count) ? Source.Data() + Pos : nullptr;
  }

 private:
  bool Get(int size, uint32_t& v) {
    const uint8_t* p = Peek(size);
    if (!p) return false;
    v = 0;
    for (int i = 0; i < size; ++i) v = v << 8 | p[i];
    Pos += size;
    return true;
  }

  const TPsdSource& Source;
  int64_t Pos = 0;
};
