#pragma once
// The text that describes a machine-link failure. The links keep their failures as Win32-style
// error codes (the numbers the controller's tools and the log have always used), so one table of
// texts serves the USB and the serial link alike.

#include <string>

// The Win32-style code of a system error number (errno) of a link operation.
unsigned Win32CodeFromErrno(int err);
// "(code %u%s) %s" (string 478): the code, "/TX" for direction 1, "/RX" for 0, nothing for a
// negative direction, and the code's description; code 23 with the CRC flag describes a CRC
// mismatch between the machine and the program. Only forms the text; shows nothing.
std::string ShowLinkSysError(unsigned code, int direction, bool crc);
