#pragma once
// The loaded program's lines read in file order straight from its bytes, each as the listing
// shows it: without its line end and cut at a zero byte. For walks over the whole program that
// copy lines and need none of their words, so nothing is parsed.

#include <cstdint>
#include <string_view>
#include <vector>

class TToolpath;

class TSourceLines {
 public:
  // From the program's first line; the toolpath's file stays open meanwhile.
  explicit TSourceLines(const TToolpath& tp);

  // The next line into line, valid until the next call; false at the end of the file or when a
  // read failed (Failed() then).
  bool Next(std::string_view& line);
  bool Failed() const { return Error; }

 private:
  // Moves what is left of the buffer to its start and reads after it; false at the file's end.
  bool Refill();

  int Fd = -1;
  int64_t Size = 0;
  int64_t Offset = 0;  // the file offset read next
  std::vector<char> Buffer;
  size_t Pos = 0, End = 0;
  bool Error = false;
};
