#pragma once
// The text of the "please wait" box for a string id. The clearance texts (109, 778) name the
// gap the machine sets, in the display unit; every other id is its string as it stands.

#include <string>

std::string FormatWaitBoxText(int textId);
// The gap of the clearance texts: "<value> mm" or "<value> inch", on a laser with the laser
// distance sensor in use followed by " using laser distance sensor".
std::string WaitBoxGapText();
