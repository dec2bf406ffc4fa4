#include "common/files/file_replace.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "common/files/regular_file.h"

namespace {

constexpr int kMaxNameTries = 100;

bool WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Reads and writes what the kernel cannot copy by itself.
bool CopyByReading(int from, int to) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(from, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, buf, static_cast<size_t>(n))) return false;
  }
}

bool CopyAll(int from, int to) {
  for (;;) {
    const ssize_t n = ::sendfile(to, from, nullptr, 1 << 30);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EINVAL || errno == ENOSYS)) return CopyByReading(from, to);
    if (n < 0) return false;
    if (n == 0) return true;
  }
}

// A part of a temporary name that this process never gives twice and another process gives
// only by chance: the process id, a running number and random bits.
std::string UniquePart() {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  thread_local std::mt19937 random(salt ^ static_cast<unsigned>(::getpid()) ^
                                   counter.fetch_add(1));
  char text[48];
  std::snprintf(text, sizeof text, "%x-%x-%08x", static_cast<unsigned>(::getpid()),
                counter.fetch_add(1), static_cast<unsigned>(random()));
  return text;
}

}  // namespace

int CreateTempFileBeside(const std::string& path, std::string& tmpName) {
  for (int i = 0; i < kMaxNameTries; ++i) {
    tmpName = path + "." + UniquePart() + ".tmp";
    const int fd = ::open(tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool ReplaceFile(const std::string& path, const TFileWriter& write, bool durable) {
  std::string tmp;
  const int fd = CreateTempFileBeside(path, tmp);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = true;
  if (::stat(path.c_str(), &st) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
  ok = ok && write(fd) && (!durable || ::fsync(fd) == 0);
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool ReplaceFileData(const std::string& path, const std::string& data, bool durable) {
  return ReplaceFile(
      path, [&data](int fd) { return WriteAll(fd, data.data(), data.size()); }, durable);
}

bool ReplaceFileWithCopyOf(const std::string& path, const std::string& source, bool durable) {
  const int from = OpenRegularFile(source, false);
  if (from < 0) return false;
  const bool ok = ReplaceFile(path, [from](int to) {
    struct stat made {};
    return CopyAll(from, to) && ::fstat(to, &made) == 0 &&
           ::fchmod(to, (made.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
  }, durable);
  ::close(from);
  return ok;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
