#pragma once
// "Save error logs...": the program's files (error_log_files.h) packed into the cabinets
// "elog000.cab", "elog001.cab"... in the data folder, to be sent with a fault report. Only the
// cabinets of the last run stay in the folder.

#include <string>

// Volume sizes the archive takes, in MB.
constexpr int ELOG_MIN_VOLUME_MB = 1;
constexpr int ELOG_MAX_VOLUME_MB = 64;

// Removes every "elog*.cab" file of the folder; the number removed.
int DeleteErrorLogArchives(const std::string& folder);

// Packs the files, with docs the open documents too, into cabinets of volumeMb MB at most.
// Refused (false, nothing shown) while a run is in progress or when the size is outside 1..64.
// Failure shows 707 with the operation and error codes (both 0 when none of the program's own
// files exists; the cabinets written before a failure stay), and below it the cabinet the system
// refused to write with the reason; success puts 710 naming the data folder on the status bar.
// True when every file was packed.
bool SaveErrorLogs(bool docs, int volumeMb);
