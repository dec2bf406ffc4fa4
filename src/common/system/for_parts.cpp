/*
 * Cuts an index range into contiguous parts, one for the caller and the rest for helper threads.
 */
#include "common/system/for_parts.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "common/system/usable_processors.h"

namespace {

constexpr int64_t kLeastPartBytes = int64_t{4} << 20;
constexpr int kMostParts = 4;

}  // namespace

void ForParts(int32_t count, int64_t itemBytes,
                 const std::function<void(int32_t, int32_t)>& work) {
  if (count <= 0) return;
  // Rounded down to whole 4 MiB units: 11 MiB gives 2, 7 MiB gives 1 and is not split.
  const int64_t wanted = int64_t{count} * itemBytes / kLeastPartBytes;
  if (wanted < 2) {
    work(0, count);
    return;
  }
  const auto parts =
      static_cast<int32_t>(std::min<int64_t>(wanted, std::min(UsableProcessors(), kMostParts)));
  const auto bound = [count, parts](int32_t k) {
    // Multiplying in 64 bits avoids overflow; 10 items in 3 parts get the bounds 0, 3, 6, 10,
    // without gap or overlap.
    return static_cast<int32_t>(int64_t{count} * k / parts);
  };
  std::vector<std::thread> helpers;
  for (int32_t k = 1; k < parts; ++k) {
    try {
      helpers.emplace_back(work, bound(k), bound(k + 1));
    } catch (const std::system_error&) {
      work(bound(k), bound(k + 1));
    }
  }
  work(0, bound(1));
  for (std::thread& t : helpers) t.join();
}
