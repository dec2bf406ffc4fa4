#pragma once
// The text of the message box for a string id. The clearance texts (109, 778) name the gap the
// machine sets, in the display unit; every other id is its string as it stands.

#include <string>

std::string FormatEscRemoteText(int textId);
// The gap of the clearance texts: "<value> mm" or "<value> inch". With the laser distance
// sensor controlling the level (of the laser, or of the impact tool on an impact machine) the
// sensor's gap followed by " using laser distance sensor".
std::string EscRemoteGapText();
