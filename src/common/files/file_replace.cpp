#include "common/files/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "common/files/regular_file.h"

namespace {

constexpr int kMaxNameTries = 100;
constexpr const char* kTempMark = ".~vb";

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
// only by chance: the mark, the process id in decimal, a running number and random bits.
std::string UniquePart() {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  thread_local std::mt19937 random(salt ^ static_cast<unsigned>(::getpid()) ^
                                   counter.fetch_add(1));
  char text[64];
  std::snprintf(text, sizeof text, "%s%ld-%x-%08x", kTempMark, static_cast<long>(::getpid()),
                counter.fetch_add(1), static_cast<unsigned>(random()));
  return text;
}

bool IsHex(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Whether the process runs (or cannot be told apart from one that does).
bool IsRunning(long pid) {
  if (pid == static_cast<long>(::getpid())) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Removes the entry when it is a regular file nobody holds locked.
bool RemoveUnheld(int dirFd, const char* name) {
  const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  const bool removed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dirFd, name, 0) == 0;
  ::close(fd);
  return removed;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with the ending added to its file name, the name cut short where it would pass the
// folder's limit on the length of a name: a long name the user chose still gets its temporary.
std::string TempNameBeside(const std::string& path, const std::string& ending) {
  const size_t slash = path.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const long folderLimit = ::pathconf(FolderOf(path).c_str(), _PC_NAME_MAX);
  const size_t limit = folderLimit > 0 ? static_cast<size_t>(folderLimit) : NAME_MAX;
  const size_t room = limit > ending.size() + 1 ? limit - ending.size() : 1;
  return path.substr(0, nameStart + std::min(room, path.size() - nameStart)) + ending;
}

}  // namespace

bool IsSymlinkAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool ResolveReplacedFile(const std::string& path, std::string& target) {
  target = path;
  if (IsSymlinkAt(path)) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real) return false;
    target = real;
    std::free(real);
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return errno == ENOENT && target == path;
  if (S_ISREG(st.st_mode)) return true;
  errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  return false;
}

bool ParseTempFileName(std::string_view name, long& pid) {
  // "<file>.~vb<pid>-<number>-<random>.tmp": the file's own name is never empty.
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() <= kEnd.size() || name.substr(name.size() - kEnd.size()) != kEnd) return false;
  name.remove_suffix(kEnd.size());
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string_view::npos || mark == 0) return false;
  std::string_view rest = name.substr(mark + std::char_traits<char>::length(kTempMark));
  const size_t dash1 = rest.find('-');
  if (dash1 == std::string_view::npos) return false;
  const std::string_view digits = rest.substr(0, dash1);
  rest.remove_prefix(dash1 + 1);
  const size_t dash2 = rest.find('-');
  if (dash2 == std::string_view::npos || !IsHex(rest.substr(0, dash2)) ||
      rest.size() - dash2 - 1 != 8 || !IsHex(rest.substr(dash2 + 1)))
    return false;
  long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value <= 0) return false;
  pid = value;
  return true;
}

int RemoveDeadTempFiles(const std::string& folder) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return 0;
  DIR* dir = ::fdopendir(dirFd);
  if (!dir) {
    ::close(dirFd);
    return 0;
  }
  std::vector<std::string> dead;
  while (const dirent* e = ::readdir(dir)) {
    long pid = 0;
    if (ParseTempFileName(e->d_name, pid) && !IsRunning(pid)) dead.emplace_back(e->d_name);
  }
  int removed = 0;
  for (const std::string& name : dead) removed += RemoveUnheld(::dirfd(dir), name.c_str()) ? 1 : 0;
  ::closedir(dir);
  return removed;
}

int CreateTempFileBeside(const std::string& path, std::string& tmpName) {
  // What a copy that no longer runs left half written here goes first.
  RemoveDeadTempFiles(FolderOf(path));
  for (int i = 0; i < kMaxNameTries; ++i) {
    tmpName = TempNameBeside(path, UniquePart() + ".tmp");
    const int fd = ::open(tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    // Held while it is written, so that no other copy takes it for a dead one's.
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    return fd;
  }
  return -1;
}

bool MoveTempIntoPlace(const std::string& tmpName, const std::string& path, bool durable) {
  struct stat st {};
  if (durable || ::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return std::rename(tmpName.c_str(), path.c_str()) == 0;
  // A name of the program's own that no file has, for the old file on its way out.
  std::string aside;
  const int fd = CreateTempFileBeside(path, aside);
  if (fd < 0) return std::rename(tmpName.c_str(), path.c_str()) == 0;
  ::unlink(aside.c_str());
  ::close(fd);
  if (std::rename(path.c_str(), aside.c_str()) != 0)
    return std::rename(tmpName.c_str(), path.c_str()) == 0;
  if (std::rename(tmpName.c_str(), path.c_str()) != 0) {
    std::rename(aside.c_str(), path.c_str());
    return false;
  }
  ::unlink(aside.c_str());
  return true;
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
  ok = ok && MoveTempIntoPlace(tmp, path, durable);
  if (!ok) {
    // The failure's own reason is what the caller reports.
    const int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
  }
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
