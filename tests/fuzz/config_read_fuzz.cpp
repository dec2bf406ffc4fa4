// Fuzz target of the configuration file's reader: any bytes as a configuration file, read by
// the sections of one option group (the load of chosen groups), never crash. The section is the
// one the input's first line names as the file names its sections ("; MachineDrives"), else
// one picked by the input's length, so every section is met. The reader looks each key up from
// the file's start: a read of every section (some 350 keys) costs a few hundred reads a
// second under the fuzzer, one section of a short file thousands.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/config/config_file.h"
#include "common/config/config_read_err.h"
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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int bit = 0; bit < CFG_N_SECTIONS; ++bit) {
    const std::string name = std::string("; ") + CfgSectionName(1u << bit);
    if (text.substr(0, name.size()) == name) mask = 1u << bit;
  }
  ReadCfgFile(gPath, options, &mask);
  // The read's outcome is kept until the next read; let go here, what an input allocates is
  // freed within it, and the fuzzer's leak check (run on any input that frees less than it
  // took, and costly) stays for real leaks.
  gCfgReadErr.Clear();
  return 0;
}
