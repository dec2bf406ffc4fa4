#pragma once
// Work over a large block of memory shared out over threads by parts: passes that treat each
// item (a row, a block of columns, a run of bytes) on their own take their part each, where the
// first touch of new pages and the pass over their bytes would otherwise fall on one thread.

#include <cstdint>
#include <functional>

// Runs work(first, end) over parts of the items 0..count-1 of itemBytes bytes each and waits
// for them all: one part (on the caller's thread, no thread started) below 8 MiB in all, else
// one for every 4 MiB, no more than there are usable processors and never more than four. The
// first part runs on the caller's thread, as does a part whose thread cannot start.
void ForParts(int32_t count, int64_t itemBytes, const std::function<void(int32_t, int32_t)>& work);
