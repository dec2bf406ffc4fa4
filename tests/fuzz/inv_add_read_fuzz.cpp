// Fuzz target of the inverter add-files' reader: any bytes as "add*.kwv" files of the data
// folder, merged into a record holding the built-in models as at start-up; never crash, and the
// list of models never grows past its room. The input is split at its first NUL into two files,
// so that a model of the second file meets the names the first one brought.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/config/config_read_err.h"
#include "common/config/inv_model_file.h"
#include "common/files/data_folder.h"
#include "common/options/inverter_models.h"
#include "common/options/options_record.h"
#include "fuzz_scratch.h"

namespace {

std::string gFirst, gSecond;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string home = MakeFuzzFolder("inv_add_read_fuzz");
  setenv("HOME", home.c_str(), 1);
  ResetDataFolder();
  gFirst = GetDataPath("add1.kwv");
  gSecond = GetDataPath("add2.kwv");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* nul = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t first = nul ? static_cast<size_t>(nul - data) : size;
  const size_t second = nul ? size - first - 1 : 0;
  if (!WriteFuzzFile(gFirst, data, first) || !WriteFuzzFile(gSecond, data + size - second, second))
    return 0;
  static TOptions options;
  InitInvModels(options, true);
  ReadAddCfgFiles(options);
  if (options.NInvModel < 0 || options.NInvModel > MAX_INV_MODELS || options.CurInvModel < 0 ||
      (options.NInvModel > 0 && options.CurInvModel >= options.NInvModel))
    std::abort();
  gCfgReadErr.Clear();
  return 0;
}
