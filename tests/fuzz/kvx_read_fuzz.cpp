// Fuzz target of the vector file reader (".kvx"): any bytes, read as a vector file, never crash;
// a path read is written and read back the same, and its bounds and its shift to the origin
// are taken.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "document/vectors/kvx_file.h"
#include "document/vectors/vector_path.h"
#include "fuzz_scratch.h"

namespace {

std::string gAgain;

// Reads the file at the descriptor into holder; the descriptor is closed.
int ReadFrom(int fd, std::shared_ptr<TVecPath>& holder) {
  if (fd < 0) return 0;
  const int ok = ReadVecPath(holder, fd);
  close(fd);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gAgain = MakeFuzzFolder("kvx_read_fuzz") + "/again.kvx";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int fd = memfd_create("fuzz.kvx", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return 0;
  }
  std::shared_ptr<TVecPath> path;
  if (!ReadFrom(fd, path)) {
    if (path) std::abort();
    return 0;
  }
  if (!path || path->points.size() != path->types.size()) std::abort();
  if (!SaveVecPath(path.get(), gAgain)) std::abort();
  std::shared_ptr<TVecPath> again;
  if (!ReadFrom(open(gAgain.c_str(), O_RDONLY | O_CLOEXEC), again) || !again || *again != *path)
    std::abort();
  GetVecPathBounds(*path);
  ShiftVecPathToOrigin(*path);
  return 0;
}
