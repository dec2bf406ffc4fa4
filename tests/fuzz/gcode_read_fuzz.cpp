// Fuzz target of the G-code reader: any bytes, read as a G-code file into the toolpath, never
// crash the reader, the command generation or the listing's block parse. Each input is a file
// in memory (a regular file, as the reader accepts); the working files go to a data folder of
// the run's own.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/files/data_folder.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char home[] = "/tmp/gcode_read_fuzz.XXXXXX";
  if (!mkdtemp(home)) std::abort();
  setenv("HOME", home, 1);
  ResetDataFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("fuzz.tap", 0);
  if (fd < 0) return 0;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  FILE* f = fdopen(fd, "rb");
  if (!f) {
    close(fd);
    return 0;
  }
  if (gToolpath.Read(f, "fuzz.tap", false, false, 0, -1) == 0) {
    // The listing parses every block again from the file.
    TLineBlock block;
    for (int k = 0; k + 1 < gToolpath.GetSnapshotCount(); ++k) {
      if (!gToolpath.FetchBlock(k, block)) std::abort();
    }
    TGState state;
    gToolpath.GetLineState(gToolpath.LineCount - 1, state, true);
  }
  gToolpath.Reset(true, false);
  SetGErrLine(nullptr);
  return 0;
}
