/*
 * Passes hints about coming memory use to madvise. The two populate calls share a helper that
 * widens the range to page boundaries, whereas the large-page call shrinks its range inward.
 * Results are ignored, because a refused hint leaves the pages to be faulted in on access.
 */
#include "common/files/populate_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

#ifndef MADV_POPULATE_READ
constexpr int MADV_POPULATE_READ = 22;  // Linux 5.14; older systems refuse it
#endif
#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;
#endif

// The range widened to whole pages, as the call asks.
void Populate(const void* begin, std::size_t length, int advice) {
  if (!begin || length == 0) return;
  static const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // madvise needs a page-aligned start; the kernel rounds the length up itself.
  const uintptr_t first = reinterpret_cast<uintptr_t>(begin) / page * page;
  const uintptr_t end = reinterpret_cast<uintptr_t>(begin) + length;
  madvise(reinterpret_cast<void*>(first), end - first, advice);
}

}  // namespace

void PopulateForRead(const void* begin, std::size_t length) {
  Populate(begin, length, MADV_POPULATE_READ);
}

void PopulateForWrite(const void* begin, std::size_t length) {
  Populate(begin, length, MADV_POPULATE_WRITE);
}

void AskLargePages(void* begin, std::size_t length) {
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  const auto start = reinterpret_cast<uintptr_t>(begin);
  // Rounding inward to 2 MiB leaves neighbouring memory alone: 3 to 9 MiB becomes 4 to 8, and 1 to
  // 3 MiB leaves nothing to ask for.
  const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t last = (start + length) & ~(kLargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}
