// The frame array in an archive: its element count as a little-endian int32, then the raw
// 32-byte frames.

#include <bit>
#include <cstring>

#include "trace/frames/frame_list.h"

static_assert(std::endian::native == std::endian::little,
              "frames are archived as their little-endian memory images");

// Appends to what out already holds; two frames add 4 + 2 * 32 = 68 bytes.
void TFrameList::WriteArchive(std::vector<uint8_t>& out) const {
  const int32_t count = static_cast<int32_t>(frames.size());
  const size_t at = out.size();
  out.resize(at + sizeof count + frames.size() * sizeof(TFrame));
  std::memcpy(out.data() + at, &count, sizeof count);
  if (count > 0) {
    std::memcpy(out.data() + at + sizeof count, frames.data(), frames.size() * sizeof(TFrame));
  }
}

size_t TFrameList::ReadArchive(const uint8_t* data, size_t size) {
  // The old array goes before any check, so a failed read leaves the list without one.
  frames = {};
  hasArray = false;
  bigGrowth = false;
  int32_t count = 0;
  if (!data || size < sizeof count) return 0;
  std::memcpy(&count, data, sizeof count);
  // Dividing the remaining bytes avoids multiplying an unchecked count; a partial frame at the end
  // gives no room.
  const size_t room = (size - sizeof count) / sizeof(TFrame);
  if (count < 0 || room < static_cast<size_t>(count)) return 0;
  frames.resize(static_cast<size_t>(count));
  if (count > 0) std::memcpy(frames.data(), data + sizeof count, frames.size() * sizeof(TFrame));
  // Set for a count of 0 too: the array then exists but is empty, and the result is 4, not the 0
  // of a failure.
  hasArray = true;
  return sizeof count + frames.size() * sizeof(TFrame);
}
