/*
 * Formats numbers with std::to_chars, which ignores the locale, and gathers lines in memory before
 * they go to the file. Create has to succeed before Line is called, and Close writes what the
 * buffer still holds. The first failure sticks in Error and Err, so a caller can write every line
 * and check once, at Close.
 */
#include "toolpath/writer/program_text.h"
#include "common/files/regular_file.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace {

// Bytes gathered before they go to the file.
constexpr size_t kFlushBytes = 1 << 16;

}  // namespace

void AppendMkmAsMm(std::string& text, int64_t mkm) {
  // Negating as unsigned keeps even the lowest int64_t defined; -1250 gives magnitude 1250, whole
  // 1 and frac 250.
  const uint64_t magnitude = mkm < 0 ? 0 - static_cast<uint64_t>(mkm) : static_cast<uint64_t>(mkm);
  if (mkm < 0) text += '-';
  char buf[32];
  const auto whole = std::to_chars(buf, buf + sizeof buf, magnitude / 1000);
  text.append(buf, whole.ptr);
  const auto frac = static_cast<unsigned>(magnitude % 1000);
  text += '.';
  text += static_cast<char>('0' + frac / 100);
  text += static_cast<char>('0' + frac / 10 % 10);
  text += static_cast<char>('0' + frac % 10);
}

void AppendFixed(std::string& text, double value, int decimals) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  text.append(buf, res.ptr);
}

void AppendInt(std::string& text, int64_t value) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  text.append(buf, res.ptr);
}

bool TProgramFile::Create(const std::string& path) {
  File.reset(CreateRegularFileStream(path, "wb"));
  Buffer.clear();
  Error = !File;
  Err = Error ? errno : 0;
  return !Error;
}

void TProgramFile::Line(std::string_view text) {
  if (Error) return;
  Buffer += text;
  Buffer += "\r\n";
  if (Buffer.size() >= kFlushBytes) Flush();
}

void TProgramFile::Flush() {
  if (!Error && !Buffer.empty() &&
      std::fwrite(Buffer.data(), 1, Buffer.size(), File.get()) != Buffer.size())
    Fail();
  Buffer.clear();
}

void TProgramFile::Fail() {
  // Later failures, such as fclose after a failed write, must not replace the first cause.
  if (!Error) Err = errno;
  Error = true;
}

bool TProgramFile::Close() {
  if (!File) return false;
  Flush();
  if (!Error && (std::fflush(File.get()) != 0 || fsync(fileno(File.get())) != 0)) Fail();
  // Runs after a failure too, so the stream is never left open; release prevents a second fclose.
  if (std::fclose(File.release()) != 0) Fail();
  return !Error;
}
