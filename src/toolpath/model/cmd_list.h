#pragma once
// The commands a worker of a read generates for a stretch of lines, in memory. It grows as a
// vector does and answers as one where the list is read; where it is written, a record goes
// into the room past its end once, whole, without the vector's clearing of the room an arc's
// chords take first, and the common append is a test and a store inline in the generation.

#include <cstddef>
#include <cstdint>

#include "toolpath/model/vec_cmd.h"

class TCmdList {
 public:
  TCmdList() = default;
  TCmdList(const TCmdList&) = delete;
  TCmdList& operator=(const TCmdList&) = delete;
  ~TCmdList();

  size_t size() const { return Size; }
  bool empty() const { return Size == 0; }
  const TVecCmd* data() const { return Buf; }
  const TVecCmd* begin() const { return Buf; }
  const TVecCmd* end() const { return Buf + Size; }
  const TVecCmd& operator[](size_t i) const { return Buf[i]; }
  const TVecCmd& back() const { return Buf[Size - 1]; }
  void clear() { Size = 0; }

  void Append(const TVecCmd& cmd) {
    if (Size == Cap) [[unlikely]]
      Reserve(Size + 1);
    Buf[Size++] = cmd;
  }
  // Append of a record given as its three 64-bit words (PutCmdWords).
  [[gnu::always_inline]] void AppendWords(uint64_t w0, uint64_t w1, uint64_t w2) {
    if (Size == Cap) [[unlikely]]
      Reserve(Size + 1);
    PutCmdWords(Buf[Size++], w0, w1, w2);
  }
  // Room for n records past the end, counted in the list; each is to be written before the
  // list is read, or given back by Trim.
  TVecCmd* Extend(size_t n) {
    if (Cap - Size < n) Reserve(Size + n);
    TVecCmd* const room = Buf + Size;
    Size += n;
    return room;
  }
  // Keeps the first n records (n at most the size).
  void Trim(size_t n) { Size = n; }

 private:
  // At least n records of room, doubling, so that appends one by one cost a constant each.
  [[gnu::noinline]] void Reserve(size_t n);

  TVecCmd* Buf = nullptr;
  size_t Size = 0, Cap = 0;
};
