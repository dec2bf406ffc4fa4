// Fuzz target of the state file's reader: any bytes as the state file, read and applied as at
// start-up (every value checked as it is taken: window placement, work region, workpiece, zero
// points, panels, column widths, the recent documents), never crash; the current folder the
// file names is left again after each input.

#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/options/options_record.h"
#include "fuzz_scratch.h"

namespace {

std::string gStart;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) std::abort();
  gStart = cwd;
  const std::string home = MakeFuzzFolder("state_read_fuzz");
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  ReadIniFile();
  if (gIniState.FileName.empty()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gIniState.FileName, data, size)) return 0;
  const TOptions kept = XOptions;
  ReadIniFile();
  TIniFrameState frame;
  ApplyIniState(frame);
  TWpz zero, previous;
  LoadWpzFromCfg(zero, previous);
  TRecentDocs recent;
  recent.WorkLayoutPattern = gIniState.WorkLayoutPattern;
  recent.Parse(gIniState.Values[INI_RECENT_DOCS], [](const std::string&, std::string&) {
    return false;
  });
  XOptions = kept;
  if (chdir(gStart.c_str()) != 0) std::abort();
  return 0;
}
