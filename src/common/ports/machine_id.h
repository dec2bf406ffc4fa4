#pragma once
// USB machine ids. A machine id is 0x02 in its top byte and 24 bits taken from the device's
// serial number below it. Of those 24 bits, bits 21..23 hold a check over the 21 bits below:
// with p = id & 0x1FFFFF, the check is (p + (p >> 3) + (p >> 7) + (p >> 16)) & 7. Serial
// numbers are issued so that their ids carry it; an id without it is no machine of ours.

#include <cstdint>
#include <string>

// True when the value lies in 0x02000000..0x02FFFFFF and carries its check.
bool IsMxId(int64_t value);

// The id as text, "%03u.%03u.%03u" from its lowest byte up: the form in which a USB machine is
// also typed as a port. When the machine's firmware version (8 × major + minor) and the letter
// after it are both known (not 0), the version goes first: "12.2A - 001.002.003" (the tens of
// the major version a blank when 0). A value that is no machine id gives "000.000.000" and
// false.
bool FormatMxVersionId(int64_t id, std::string& text, uint8_t version = 0, char versionLetter = 0);
