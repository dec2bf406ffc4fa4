/*
 * Owns the descriptor of one picture file from opening to destruction. CreateBeside works under a
 * temporary name while remembering the final path, PutInPlace renames the file over that path, and
 * the destructor deletes a temporary name that is still set. Reading the length and writing go
 * through the descriptor, so the rename does not disturb them; Write continues where Seek or the
 * previous write left the position.
 */
#include "raster/pictures/img_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/files/file_replace.h"
#include "common/files/regular_file.h"

TImgFile::TImgFile(int fd, std::string path, bool writable)
    : Fd(fd), FilePath(std::move(path)), Writable(writable) {}

TImgFile::~TImgFile() {
  if (Fd >= 0) close(Fd);
  if (!TempPath.empty()) unlink(TempPath.c_str());
}

std::unique_ptr<TImgFile> TImgFile::Open(const std::string& path, bool writable) {
  const int fd = OpenRegularFile(path, writable);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TImgFile>(new TImgFile(fd, path, writable));
}

std::unique_ptr<TImgFile> TImgFile::Create(const std::string& path) {
  const int fd = CreateRegularFile(path, true);
  if (fd < 0) return nullptr;
  return std::unique_ptr<TImgFile>(new TImgFile(fd, path, true));
}

std::unique_ptr<TImgFile> TImgFile::CreateBeside(const std::string& path) {
  if (IsSymlinkAt(path)) {
    errno = ELOOP;
    return nullptr;
  }
  std::string tmp;
  const int made = CreateTempFileBeside(path, tmp);
  if (made < 0) return nullptr;
  // The picture is mapped for reading and writing; the temporary file was made write-only.
  const int fd = OpenRegularFileInPlace(tmp);
  // Kept because close and unlink may overwrite errno, and the caller should see why the opening
  // failed.
  const int err = errno;
  close(made);
  if (fd < 0) {
    unlink(tmp.c_str());
    errno = err;
    return nullptr;
  }
  // Held while it is written, as every temporary file of the program.
  flock(fd, LOCK_EX | LOCK_NB);
  auto file = std::unique_ptr<TImgFile>(new TImgFile(fd, path, true));
  file->TempPath = tmp;
  return file;
}

bool TImgFile::PutInPlace() {
  if (TempPath.empty()) return true;
  if (IsSymlinkAt(FilePath)) {
    errno = ELOOP;
    return false;
  }
  if (std::rename(TempPath.c_str(), FilePath.c_str()) != 0) return false;
  // With the name cleared, the destructor leaves the renamed file alone and a second call returns
  // true at once.
  TempPath.clear();
  return true;
}

std::FILE* TImgFile::AppendStream() const {
  if (Fd < 0 || !Writable) return nullptr;
  // The stream gets a duplicate, so closing it leaves Fd open.
  const int fd = fcntl(Fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, "ab");
  if (!f) close(fd);
  return f;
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
    // write may take fewer bytes than asked: if 60 of 100 are taken, the next pass sends the
    // remaining 40.
    const ssize_t n = write(Fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}
