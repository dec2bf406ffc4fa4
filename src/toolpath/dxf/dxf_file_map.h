#pragma once
// A drawing file mapped read-only for one read: the reader walks its bytes in place, so the
// memory a read takes grows with the records, not with the file.

#include <cstddef>
#include <string>

class TDxfFileMap {
 public:
  TDxfFileMap() = default;
  ~TDxfFileMap();
  TDxfFileMap(const TDxfFileMap&) = delete;
  TDxfFileMap& operator=(const TDxfFileMap&) = delete;

  // Maps the regular file at path; false when it cannot be opened or mapped. An empty file maps
  // to no bytes.
  bool Open(const std::string& path);
  void Close();
  const char* Data() const { return Bytes; }
  size_t Size() const { return Length; }

 private:
  const char* Bytes = nullptr;
  size_t Length = 0;
};
