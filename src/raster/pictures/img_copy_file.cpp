#include "raster/pictures/img_copy_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "common/files/file_replace.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "raster/pictures/img_file_at.h"
#include "raster/pictures/img_refill.h"

namespace {

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14; older systems refuse it
#endif

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The copy's file under a temporary name beside the path: the source's header and palette, then
// zeros to the source's length; its permissions those a copy over the path's file gets.
bool MakeEmptyCopy(const TImgBuf& source, const std::string& path, std::string& tmp) {
  const int fd = CreateTempFileBeside(path, tmp);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = true;
  if (::stat(path.c_str(), &st) == 0 || ::fstat(fd, &st) == 0)
    ok = ::fchmod(fd, (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
  ok = ok && WriteAll(fd, source.ViewBase, static_cast<size_t>(source.Pixels - source.ViewBase)) &&
       ::ftruncate(fd, static_cast<off_t>(source.ViewSize)) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

bool CopyImgBufToFile(TImgBuf& buf, const TImgBuf& source, const std::string& path) {
  buf.AttachFile(nullptr);
  if (&source == &buf || !source.IsAttached() || !source.ViewBase || !source.Pixels ||
      source.File->Length() != static_cast<int64_t>(source.ViewSize) ||
      IsImgFileAt(*source.File, path))
    return false;
  std::string tmp;
  if (!MakeEmptyCopy(source, path, tmp)) return false;
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, true);
  // The zeros are not coded: the rows are written over once the file is mapped.
  const int32_t coded = buf.IsOffsetCoded;
  buf.IsOffsetCoded = 0;
  const bool mapped = file && buf.AttachFile(file);
  buf.IsOffsetCoded = coded;
  if (!mapped) return false;
  // Every page is about to be written: one call makes them all writable, where a fault on each
  // page would cost several times the copy itself. A system without the call leaves the faults
  // to the writes.
  madvise(buf.ViewBase, buf.ViewSize, MADV_POPULATE_WRITE);
  if (RefillImgBuf(buf, source)) return true;
  buf.AttachFile(nullptr);
  return false;
}
