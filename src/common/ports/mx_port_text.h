#pragma once
// The text form of a machine port value (configuration keys MxPort and LastMxPort):
//   -1 no port            ""
//   0 any USB machine     "0"
//   1..100 a COM port     "7"
//   a USB machine id      "001.002.003", its bytes from the lowest up
// Only ids that pass IsMxId have a text; any other value is written as no port.

#include <string>
#include <string_view>

std::string FormatMxPort(int value);

// False for a text that is none of the forms above (the value is then left alone). The whole
// text must be the number or the three numbers; the id's parts are 0..255 each and the id must
// pass IsMxId.
bool ParseMxPort(std::string_view text, int& value);
