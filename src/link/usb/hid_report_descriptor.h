#pragma once
// The report lengths a HID report descriptor declares, counted the way the machine link checks
// them: the longest input and the longest output report in bytes, plus one for the report id
// (so a device with 64-byte reports gives 65 and 65).

#include <cstddef>
#include <cstdint>

// False for a descriptor that ends inside an item or pops a global state it never pushed;
// the lengths are then left alone.
bool GetHidReportLengths(const uint8_t* desc, size_t size, int& inputLength, int& outputLength);
