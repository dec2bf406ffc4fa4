#pragma once
// The buffered output of an STL part: bytes gathered in memory and written to the descriptor in
// large blocks, numbers formatted in the C locale whatever the user's.

#include <cstdint>
#include <string>
#include <string_view>

class TStlOut {
 public:
  explicit TStlOut(int fd);
  // False once any write failed, with errno set again to that write's reason: what runs between
  // the failure and its report (progress, the window) may change errno.
  bool Ok() const;
  // Bytes put so far.
  int64_t Count() const { return Total; }
  void Put(std::string_view bytes);
  void Put(const void* data, size_t size) { Put(std::string_view(static_cast<const char*>(data), size)); }
  // value with six decimals, as "%.6f" in the C locale.
  void PutFixed6(double value);
  // Writes what is gathered; false on failure, with errno set as by Ok.
  bool Flush();

 private:
  int Fd;
  bool Good = true;
  int Error = 0;
  int64_t Total = 0;
  std::string Buf;
};
