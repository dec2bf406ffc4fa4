#pragma once
// A file kept from an earlier write, read a window at a time through a mapping: a writer going
// over it in order asks whether the file already holds the bytes it would write. The comparison
// reads the page cache in place; reading the file into a buffer first would copy every byte once
// more for nothing, and a file of records rewritten as it was is read whole this way.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

class TKeptFileView {
 public:
  // The mapping call, as mmap.
  using TMapFn = std::function<void*(size_t length, int prot, int fd, off_t offset)>;

  TKeptFileView() = default;
  ~TKeptFileView() { Close(); }
  TKeptFileView(const TKeptFileView&) = delete;
  TKeptFileView& operator=(const TKeptFileView&) = delete;

  // The first bytes of fd, read through map from now on.
  void Open(int fd, int64_t bytes, TMapFn map);
  // True when the file's bytes at offset are those of data; false when they differ, lie past
  // the file's end or cannot be mapped.
  bool Holds(int64_t offset, const void* data, size_t size);
  // Unmaps; the view holds nothing until opened again.
  void Close();

 private:
  // The bytes [offset, offset + size) mapped, a window at a time: calls each piece with its
  // address and length until it answers false. False when a window cannot be mapped.
  template <class F>
  bool Visit(int64_t offset, size_t size, F&& piece);
  bool MapAt(int64_t offset);
  void Unmap();

  int Fd = -1;
  int64_t Bytes = 0;
  TMapFn Map;
  uint8_t* View = nullptr;
  int64_t ViewStart = 0, ViewEnd = 0;  // file offsets of the mapped window
};
