/*
 * Stores the frames of an owned array: InitArray makes or empties it, SetFrame writes by index and
 * grows it, FrameAddress gives access in place. Without an array SetFrame does nothing and
 * FrameAddress returns 0, so InitArray or a successful ReadArchive comes first.
 */
#include <algorithm>

#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

// Growth of an array made by InitArray: traces of many frames grow in large steps.
constexpr size_t BIG_GROWTH = 8192;

}  // namespace

void TFrameList::Clear() {
  kind = 0;
  isMirror = 0;
  mirrorX = 0;
  mirrorY = 0;
  feed = 0;
  nRecords = 0;
  nLines = 0;
  lineIndex = {};
  frames = {};
  hasArray = false;
  bigGrowth = false;
}

void TFrameList::InitArray() {
  if (!hasArray) {
    hasArray = true;
    bigGrowth = true;
  }
  frames.clear();
}

int TFrameList::GetCount() const {
  if (kind == TR_VEC) return nRecords;
  return static_cast<int>(frames.size());
}

int TFrameList::GetLineCount() const {
  if (kind == TR_VEC) return nLines;
  return frames.empty() ? 0 : frames.back().line + 1;
}

void TFrameList::SetFrame(int i, const TFrame& frame) {
  if (!hasArray || i < 0) return;
  const size_t need = static_cast<size_t>(i) + 1;
  if (need > frames.size()) {
    if (need > frames.capacity()) {
      const size_t size = frames.size();
      // An array read from an archive grows by an eighth, within 4 to 1024 frames: 1000 frames
      // give a step of 125.
      const size_t step =
          bigGrowth ? BIG_GROWTH : std::max<size_t>(4, std::min<size_t>(size / 8, 1024));
      frames.reserve(std::max(need, frames.capacity() + step));
    }
    // Writing past the end fills the gap before i with zeroed frames.
    frames.resize(need, TFrame{});
  }
  frames[static_cast<size_t>(i)] = frame;
}

int TFrameList::FrameAddress(int i, TFrame*& out) {
  out = nullptr;
  if (!hasArray || i < 0 || i >= static_cast<int>(frames.size())) return 0;
  // The pointer holds only until SetFrame has to move the array or the list is cleared.
  out = &frames[static_cast<size_t>(i)];
  return 1;
}
