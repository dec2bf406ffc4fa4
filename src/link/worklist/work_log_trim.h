#pragma once
// The start of the program cuts the work list to its newest records.

#include <cstdint>
#include <string>

#include "link/worklist/work_log_rec.h"

enum class TWorkLogTrim { Kept, Trimmed, Failed };

// Keeps the newest keep records of the file behind its header. The kept records go to a new
// file that takes the old one's name only when written whole, so a failure leaves the old
// file as it was. Kept (nothing to do) when the file does not open, has no sound header or no
// more than keep records; a partial tail goes with the cut.
TWorkLogTrim TrimWorkLog(const std::string& path, int64_t keep = WORK_LOG_KEEP);
