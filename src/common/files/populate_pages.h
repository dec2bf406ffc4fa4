#pragma once
// Making a mapped range resident before it is read or written whole. A fault on each page of a
// fresh mapping costs here as much as the work on the page, or more; one call for the range
// costs far less. A system without the call leaves the faults to the reads and writes.
// Memory of the process's own written whole at once fares better still in large pages.

#include <cstddef>

// The pages of [begin, begin + length) are about to be read.
void PopulateForRead(const void* begin, std::size_t length);
// The pages of [begin, begin + length) are about to be written (a shared mapping of a file).
void PopulateForWrite(const void* begin, std::size_t length);
// The whole large pages of [begin, begin + length), private memory about to be written whole,
// are asked to be large ones: a fault then maps a large page at once. Only a hint: without large
// pages the memory works the same.
void AskLargePages(void* begin, std::size_t length);
