#pragma once
// The work list file: its path, the lock that lets one operation at a time touch it, the
// writer of a job's record at its start and end, and the reader of its records.
//
// File layout: int32 format 98, int32 header size 8, then the records oldest first; a shorter
// tail behind the last whole record is a partial record.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "link/worklist/work_log_rec.h"

// "lst.kwv" in the data folder under the running configuration's name.
std::string WorkListFilePath();
// "lst.txt", the report, named the same way.
std::string WorkListReportPath();

// Held by every operation on the work list file for its whole length, so that the work thread's
// writes, the start-up's trimming and the dialog's reading never meet in the file.
std::mutex& WorkLogFileLock();

// What a job is at the moment its record is written or completed: the record's name, kind and
// kind data as they stand now.
struct TWorkLogMoment {
  TWorkLogRec Facts;
  int64_t Now = 0;         // seconds since 1970
  int64_t WorkTimeMs = 0;  // time worked, pauses left out
};

// Exit code 0: appends the job's start record (start = end = now). Otherwise completes the
// last record when it is this job's (same name, sound, still open): end = now, start = now -
// the time worked, the final figures, the exit code's low 8 bits; a record with nothing done
// or shorter than minSeconds is taken out again. A bad header or a file without a whole record
// is made anew; a partial tail is cut off. 1 when a record was written; 0 when it was taken out,
// when the last record is not this job's, or when the file cannot be opened or created.
int WriteWorkLogRec(const std::string& path, int exitCode, int64_t minSeconds,
                    const TWorkLogMoment& job);

enum class TWorkLogRead { Ok, Empty, NoFile, Damaged };

// The whole file's records, read under the lock. NoFile when it does not open; Empty when it
// holds no whole record (whatever its header); Damaged when the header is not 98, 8 or a record's check word is wrong. A partial tail is
// not a record.
TWorkLogRead ReadWorkLogFile(const std::string& path, std::vector<TWorkLogRec>& records);
