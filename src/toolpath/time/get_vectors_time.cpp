// The work time of a range of the toolpath's commands, by the model of the machine's board.

#include "common/options/options_record.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/vec_time.h"

int TToolpath::GetVectorsTime(int first, int last, int64_t& timeMs, double* lengthMm,
                              int* maxFeed) {
  timeMs = 0;
  if (lengthMm) *lengthMm = 0;
  const int n = CmdCount();
  if (n <= 0 || first < 0 || first >= n) return 0;
  if (last < 0 || last >= n) last = n - 1;
  if (last < first) last = first;
  if (maxFeed) *maxFeed = 0;
  const int done = XOptions.BoardIC == 0 ? DoVectorsTime_Q4(first, last, nullptr)
                                         : DoVectorsTime(first, last, nullptr);
  if (!done) return 0;
  timeMs = static_cast<int64_t>(gVecTime.TimeSec * 1000);
  if (lengthMm) *lengthMm = gVecTime.LengthMkm / 1000;
  if (maxFeed) *maxFeed = static_cast<int>(gVecTime.MaxFeed);
  return 1;
}
