// Fuzz target of the configuration file's reader: any bytes as a configuration file, read by
// the sections of one option group (the load of chosen groups), never crash. The section is
// picked by the input's length, so each input meets one and every section is met. A read of
// every section looks each of some 350 keys up from its section's start, which costs a few
// hundred reads a second under the fuzzer; one section at a time runs thousands.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/config/config_file.h"
#include "common/config/config_sections.h"
#include "common/options/options_record.h"
#include "fuzz_scratch.h"

namespace {

std::string gPath;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gPath = MakeFuzzFolder("config_read_fuzz") + "/cfg122a1.kwv";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!WriteFuzzFile(gPath, data, size)) return 0;
  TOptions options;
  unsigned mask = 1u << (size % CFG_N_SECTIONS);
  ReadCfgFile(gPath, options, &mask);
  return 0;
}
