#include "common/files/written_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/files/data_folder.h"
#include "common/files/file_replace.h"
#include "common/files/regular_file.h"
#include "common/texts/append_format.h"

namespace {

constexpr std::string_view kWrittenHeader = "Vorblen written files 1";
// Enough for every program converted in a long while; older ones are asked about again.
constexpr size_t kWrittenMaxEntries = 256;
// A record larger than its entries can make is not ours.
constexpr int64_t kWrittenMaxBytes = 1 << 20;

struct TWrittenFile {
  std::string Path;
  int64_t Size = 0;
  int64_t MtimeSec = 0;
  int64_t MtimeNsec = 0;
  int64_t Inode = 0;
};

// One name for one file however it was reached: absolute, with "." and ".." and the links of
// its folders resolved.
std::string WrittenKey(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return path;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
  return ec ? absolute.string() : canonical.string();
}

bool WrittenStat(const std::string& key, TWrittenFile& file) {
  struct stat st {};
  if (::stat(key.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  file.Path = key;
  file.Size = st.st_size;
  file.MtimeSec = st.st_mtim.tv_sec;
  file.MtimeNsec = st.st_mtim.tv_nsec;
  file.Inode = static_cast<int64_t>(st.st_ino);
  return true;
}

bool SameWrittenState(const TWrittenFile& a, const TWrittenFile& b) {
  return a.Path == b.Path && a.Size == b.Size && a.MtimeSec == b.MtimeSec &&
         a.MtimeNsec == b.MtimeNsec && a.Inode == b.Inode;
}

bool ReadWrittenNumber(std::string_view& line, int64_t& value) {
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
  if (ec != std::errc() || end == line.data() + line.size() || *end != ' ') return false;
  line.remove_prefix(static_cast<size_t>(end - line.data()) + 1);
  return true;
}

// "<size> <seconds> <nanoseconds> <inode> <path>".
bool ParseWrittenLine(std::string_view line, TWrittenFile& file) {
  if (!ReadWrittenNumber(line, file.Size) || !ReadWrittenNumber(line, file.MtimeSec) ||
      !ReadWrittenNumber(line, file.MtimeNsec) || !ReadWrittenNumber(line, file.Inode))
    return false;
  if (line.empty() || line.front() != '/') return false;
  file.Path = std::string(line);
  return true;
}

bool ReadWrittenText(std::string& text) {
  const int fd = OpenRegularFile(WrittenFilesPath(), false);
  if (fd < 0) return false;
  char buf[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text.append(buf, static_cast<size_t>(n));
    if (static_cast<int64_t>(text.size()) > kWrittenMaxBytes) {
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

// The entries of the record; none when it is missing or any part of it is damaged, so that a
// damaged record never makes a user's file count as the program's.
std::vector<TWrittenFile> ReadWrittenFiles() {
  std::string text;
  if (!ReadWrittenText(text)) return {};
  std::vector<TWrittenFile> files;
  std::string_view rest = text;
  bool first = true;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) return {};
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (first) {
      if (line != kWrittenHeader) return {};
      first = false;
      continue;
    }
    TWrittenFile file;
    if (!ParseWrittenLine(line, file)) return {};
    files.push_back(std::move(file));
  }
  return files;
}

std::string FormatWrittenFiles(const std::vector<TWrittenFile>& files) {
  std::string text(kWrittenHeader);
  text += "\r\n";
  for (const TWrittenFile& f : files) {
    AppendF(text, "%lld %lld %lld %lld ", static_cast<long long>(f.Size),
            static_cast<long long>(f.MtimeSec), static_cast<long long>(f.MtimeNsec),
            static_cast<long long>(f.Inode));
    text += f.Path;
    text += "\r\n";
  }
  return text;
}

}  // namespace

std::string WrittenFilesPath() { return GetDataPath("written.kwv"); }

bool IsWrittenFile(const std::string& path) {
  TWrittenFile now;
  if (!WrittenStat(WrittenKey(path), now)) return false;
  for (const TWrittenFile& f : ReadWrittenFiles())
    if (SameWrittenState(f, now)) return true;
  return false;
}

bool RememberWrittenFile(const std::string& path) {
  TWrittenFile now;
  const std::string key = WrittenKey(path);
  // A name the record's lines cannot hold (not absolute, or broken over lines) is not
  // remembered: the file stays the user's.
  if (key.empty() || key.front() != '/' || key.find_first_of("\r\n") != std::string::npos ||
      !WrittenStat(key, now))
    return false;
  std::vector<TWrittenFile> kept;
  for (TWrittenFile& f : ReadWrittenFiles())
    if (f.Path != key) kept.push_back(std::move(f));
  kept.push_back(now);
  if (kept.size() > kWrittenMaxEntries)
    kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kWrittenMaxEntries));
  // Not waited onto the disk: a record lost in a crash only makes the next conversion ask.
  return ReplaceFileData(WrittenFilesPath(), FormatWrittenFiles(kept), false);
}
