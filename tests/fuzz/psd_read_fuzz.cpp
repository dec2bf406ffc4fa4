// Fuzz target of the Photoshop reader: any bytes, read as a Photoshop file, never crash the
// reader; the pictures a reading writes go to a folder of the run's own and are removed after
// each input.

#include <dirent.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/psd/psd_layout.h"

namespace {

std::string gFolder;

void EmptyFolder() {
  DIR* d = opendir(gFolder.c_str());
  if (!d) return;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") unlink((gFolder + "/" + name).c_str());
  }
  closedir(d);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char folder[] = "/tmp/psd_read_fuzz.XXXXXX";
  if (!mkdtemp(folder)) std::abort();
  gFolder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = gFolder + "/input.psd";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  const bool written = std::fwrite(data, 1, size, f) == size;
  std::fclose(f);
  if (written) {
    TPsdLayout layout;
    const int code = layout.ReadQuiet(path, "fuzz", gFolder, size % 2 == 1);
    if (code < PSD_OK || code > PSD_CROP_ERROR) std::abort();
  }
  EmptyFolder();
  return 0;
}
