#include "raster/pictures/img_copy_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/files/file_replace.h"
#include "common/files/populate_pages.h"
#include "raster/pictures/img_buf.h"
#include "raster/pictures/img_file.h"
#include "raster/pictures/img_file_at.h"
#include "raster/pictures/pixel_offset_table.h"
#include "raster/pictures/pixel_runs.h"

namespace {

// The rows are coded a part at a time into a buffer that stays in the processor's cache.
constexpr size_t kCodedPart = size_t{1} << 20;

bool WriteCopyBytes(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The source's whole mapped file, its rows coded when asked.
bool WriteContents(int fd, const TImgBuf& source, bool coded) {
  const uint8_t* const begin = source.ViewBase;
  const uint8_t* const end = begin + source.ViewSize;
  const size_t rows = static_cast<size_t>(source.Stride) * static_cast<size_t>(source.Height);
  const uint8_t* const rowsEnd = std::min<const uint8_t*>(source.Pixels + rows, end);
  if (!WriteCopyBytes(fd, begin, static_cast<size_t>(source.Pixels - begin))) return false;
  if (!coded) {
    if (!WriteCopyBytes(fd, source.Pixels, static_cast<size_t>(rowsEnd - source.Pixels)))
      return false;
  } else {
    std::vector<uint8_t> part(kCodedPart);
    for (const uint8_t* p = source.Pixels; p < rowsEnd;) {
      const size_t n = std::min(kCodedPart, static_cast<size_t>(rowsEnd - p));
      const auto at = static_cast<size_t>(p - source.Pixels);
      AddOffsetCode(part.data(), p, at, n, gPixelOffsetTable.data());
      if (!WriteCopyBytes(fd, part.data(), n)) return false;
      p += n;
    }
  }
  return WriteCopyBytes(fd, rowsEnd, static_cast<size_t>(end - rowsEnd));
}

// The copy under a temporary name beside the path, with the permissions a copy over the path's
// file gets, then in the path's place.
bool WriteCopy(const TImgBuf& source, bool coded, const std::string& path) {
  std::string tmp;
  const int fd = CreateTempFileBeside(path, tmp);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = true;
  if (::stat(path.c_str(), &st) == 0 || ::fstat(fd, &st) == 0)
    ok = ::fchmod(fd, (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
  ok = ok && WriteContents(fd, source, coded);
  ok = ::close(fd) == 0 && ok;
  // The copy is a working file: it takes its place without waiting for the disk.
  ok = ok && MoveTempIntoPlace(tmp, path, false);
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

}  // namespace

bool CopyImgBufToFile(TImgBuf& buf, const TImgBuf& source, const std::string& path) {
  buf.AttachFile(nullptr);
  // Only a shared mapping is sure to hold what its file holds.
  if (&source == &buf || !source.IsAttached() || !source.File->IsWritable() || !source.ViewBase ||
      !source.Pixels || source.File->Length() != static_cast<int64_t>(source.ViewSize) ||
      IsImgFileAt(*source.File, path))
    return false;
  // Every page of the source is about to be read: one call maps them all, where a fault on each
  // would cost more than the copy itself.
  PopulateForRead(source.ViewBase, source.ViewSize);
  const bool coded = buf.IsOffsetCoded != 0;
  if (!WriteCopy(source, coded, path)) return false;
  std::unique_ptr<TImgFile> file = TImgFile::Open(path, true);
  // The file holds the coded rows already: the attach must not code them again.
  buf.IsOffsetCoded = 0;
  const bool mapped = file && buf.AttachFile(file);
  buf.IsOffsetCoded = coded ? 1 : 0;
  if (!mapped) return false;
  // The pages are in memory, just written: one call makes them all writable for the dots, where
  // a fault on each page would cost more than the copy itself.
  PopulateForWrite(buf.ViewBase, buf.ViewSize);
  return true;
}
