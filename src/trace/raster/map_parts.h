#pragma once
// Work on a large map shared out over threads by parts: the passes that treat each row (or
// each column) on its own take their part each, where the first touch of a new map's pages
// and the pass over its bytes would otherwise fall on one thread alone.

#include <cstdint>
#include <functional>

// Runs work(first, end) over parts of the items 0..count-1 (rows or blocks of columns) of
// itemBytes bytes each and waits for them all: one part (on the caller's thread,
// no thread started) below 8 MiB in all, else one for every 4 MiB, no more than there are
// usable processors and never more than four. The first part runs on the caller's thread, as
// does a part whose thread cannot start.
void ForMapParts(int32_t count, int64_t itemBytes,
                 const std::function<void(int32_t, int32_t)>& work);
