#pragma once
// How much memory the process can still take without pushing others out: what the system
// counts as available (free memory and caches it can drop), asked before a large allocation
// so that a picture too large for memory is refused with that reason instead of failing late.

#include <cstdint>

// Bytes available; the free memory when the system does not tell its estimate, and the largest
// value (no limit of ours) when it tells neither.
uint64_t AvailableMemoryBytes();
