#pragma once
// Coding a whole picture with the run's offset code as it goes into a mapped file.

#include <cstddef>
#include <cstdint>

// pixels[i] = from[i] with the offset code of offset i, for i < count; from may be pixels.
// Where the first touch of each page of a new mapping costs far more than the coding (as under
// some virtual machines, even after the pages were populated), threads that each take a part
// share that cost; a part is never small, and a thread that cannot be started leaves its part
// to the caller's.
void CodeAllPixels(uint8_t* pixels, const uint8_t* from, size_t count);
