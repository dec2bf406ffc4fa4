#include "raster/pictures/img_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/regular_file.h"

TImgFile::TImgFile(int fd, std::string path, bool writable)
    : Fd(fd), FilePath(std::move(path)), Writable(writable) {}

TImgFile::~TImgFile() {
  if (Fd >= 0) close(Fd);
}

std::unique_ptr<TImgFile> TImgFile::Open(const std::string& path, bool writable) {
  const int fd = OpenRegularFile(path, writable);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TImgFile>(new TImgFile(fd, path, writable));
}

std::unique_ptr<TImgFile> TImgFile::Create(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TImgFile>(new TImgFile(fd, path, true));
}

int64_t TImgFile::Length() const {
  struct stat st {};
  if (Fd < 0 || fstat(Fd, &st) != 0) return -1;
  return st.st_size;
}

bool TImgFile::SetLength(uint64_t length) {
  if (!Writable || length > static_cast<uint64_t>(INT64_MAX)) return false;
  return ftruncate(Fd, static_cast<off_t>(length)) == 0;
}

bool TImgFile::Seek(uint64_t position) {
  if (Fd < 0 || position > static_cast<uint64_t>(INT64_MAX)) return false;
  return lseek(Fd, static_cast<off_t>(position), SEEK_SET) >= 0;
}

bool TImgFile::Write(const void* data, size_t size) {
  if (!Writable) return false;
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = write(Fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
