// Fuzz target of the work-state reader: any bytes, either as the file itself (lengths and
// damage the file check refuses) or as a record the target seals with its CRC and pads to the
// file's size, so that the record's fields reach the checks that decide whether a job can
// resume from it; never crash.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/data_folder.h"
#include "common/files/le_bytes.h"
#include "common/math/checksums.h"
#include "fuzz_scratch.h"
#include "link/work_state/work_state.h"
#include "link/work_state/work_state_check.h"
#include "link/work_state/work_state_file.h"

namespace {

std::string gPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string home = MakeFuzzFolder("work_state_read_fuzz");
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  gPath = home + "/ws1.kwv";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> file;
  if (data[0] & 1) {
    file.assign(data + 1, data + size);
  } else {
    file.assign(WORK_STATE_FILE_BYTES, 0);
    const size_t body = std::min(size - 1, WORK_STATE_CRC_AT);
    std::copy(data + 1, data + 1 + body, file.begin());
    PutLe32(file.data() + WORK_STATE_CRC_AT, CalcWorkStateCrc(file.data()));
  }
  if (!WriteFuzzFile(gPath, file.data(), file.size())) return 0;
  const TWorkStateRead read = ReadWorkStateFile(gPath);
  if (read.Ws && read.ErrId != 0) std::abort();
  return 0;
}
