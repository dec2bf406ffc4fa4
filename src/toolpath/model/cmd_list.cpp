#include "toolpath/model/cmd_list.h"

#include <cstdlib>
#include <new>

TCmdList::~TCmdList() { std::free(Buf); }

void TCmdList::Reserve(size_t n) {
  size_t cap = Cap < 64 ? 64 : Cap;
  while (cap < n) cap *= 2;
  if (cap == Cap) return;
  // The records are plain bytes: moved as they stand by the reallocation.
  void* const grown = std::realloc(Buf, cap * sizeof(TVecCmd));
  if (!grown) throw std::bad_alloc();
  Buf = static_cast<TVecCmd*>(grown);
  Cap = cap;
}
