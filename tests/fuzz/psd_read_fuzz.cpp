// Fuzz target of the Photoshop reader: any bytes, read as a Photoshop file, never crash the
// reader; the pictures a reading writes go to a folder of the run's own (in memory) and are
// removed after each input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/psd/psd_layout.h"
#include "fuzz_scratch.h"

namespace {

std::string gFolder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = MakeFuzzFolder("psd_read_fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = gFolder + "/input.psd";
  if (WriteFuzzFile(path, data, size)) {
    TPsdLayout layout;
    const int code = layout.ReadQuiet(path, "fuzz", gFolder, size % 2 == 1);
    if (code < PSD_OK || code > PSD_CROP_ERROR) std::abort();
  }
  EmptyFuzzFolder(gFolder);
  return 0;
}
