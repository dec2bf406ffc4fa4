// Fuzz target of the option groups' load (Options > Load...): any bytes as another
// configuration file, read whole into a scratch record for the groups it holds, which then take
// their place in an edit copy; never crash, and the program's scales in force stay as they were.
// Every key is looked up from the file's start, so a whole read runs a few hundred inputs a
// second; config_read_fuzz goes faster through one section at a time.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/config/config_read_err.h"
#include "common/options/options_record.h"
#include "common/units/units.h"
#include "fuzz_scratch.h"
#include "options/cfg_groups_file.h"

namespace {

std::string gPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPath = MakeFuzzFolder("cfg_groups_read_fuzz") + "/other.kwv";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gPath, data, size)) return 0;
  const TAmpScale amp = gAmpScale;
  static TOptions read, edit;
  unsigned found = 0;
  if (ReadCfgGroups(gPath, read, found) == TCfgGroupsRead::Loaded) TakeCfgGroups(read, edit, found);
  if (amp.IsLaser != gAmpScale.IsLaser || amp.Scale != gAmpScale.Scale ||
      amp.RawMin != gAmpScale.RawMin || amp.RawMax != gAmpScale.RawMax ||
      amp.Format != gAmpScale.Format)
    std::abort();
  gCfgReadErr.Clear();
  return 0;
}
