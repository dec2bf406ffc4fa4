/*
 * Moves whole files between disk and memory through binary streams, so line ends and zero bytes
 * pass unchanged, and looks through a folder for leftovers of a rewrite.
 */
#include "support/file_contents.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write error may show only now; testing the stream before this
  // could report success for lost data.
  out.close();
  return !out.fail();
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

std::vector<std::string> TempFilesBeside(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string prefix = p.filename().string() + ".";
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(p.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    // The length test demands at least one character between prefix and ending: for "a.txt",
    // "a.txt.1.tmp" (11 > 10) counts, "a.txt.tmp" (9) does not.
    if (name.size() > prefix.size() + 4 && name.rfind(prefix, 0) == 0 &&
        name.compare(name.size() - 4, 4, ".tmp") == 0)
      found.push_back(name);
  }
  return found;
}

std::string LongestNameIn(const std::string& folder, const std::string& ending) {
  // The ending must not exceed NAME_MAX, or the unsigned subtraction wraps.
  return folder + "/" + std::string(NAME_MAX - ending.size(), 'x') + ending;
}
