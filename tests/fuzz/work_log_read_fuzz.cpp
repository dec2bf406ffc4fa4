// Fuzz target of the work list file's reader and writer: any bytes as the work list file, its
// records read as the work list dialog reads them, then a job's start and end written into it
// as the work thread writes them (a damaged header made anew, a partial tail cut off) and read
// again; never crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "link/worklist/work_log_file.h"

namespace {

std::string gListPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gListPath = MakeFuzzFolder("work_log_read_fuzz") + "/lst.kwv";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gListPath, data, size)) return 0;
  std::vector<TWorkLogRec> records;
  ReadWorkLogFile(gListPath, records);
  TWorkLogMoment job;
  job.Facts.Name = "part.tap";
  job.Facts.Kind = WLK_MILL;
  job.Facts.NLines = 120;
  job.Facts.LenTotal = 90;
  job.Facts.LenDone = 45;
  job.Now = 1700000000 + static_cast<int64_t>(size);
  job.WorkTimeMs = 120000;
  if (!WriteWorkLogRec(gListPath, 0, 0, job)) return 0;
  job.Now += 120;
  WriteWorkLogRec(gListPath, static_cast<int>(size % 3), 0, job);
  records.clear();
  ReadWorkLogFile(gListPath, records);
  return 0;
}
