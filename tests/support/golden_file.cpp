#include "support/golden_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

bool WritingGolden() {
  const char* v = std::getenv("VORBLEN_WRITE_GOLDEN");
  return v && std::string_view(v) == "1";
}

// Line n (from 0) of the text without its line end, and whether the text has it.
bool LineAt(const std::string& text, size_t n, std::string& line) {
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) return false;
    start = end + 1;
  }
  if (start >= text.size()) return false;
  const size_t end = text.find('\n', start);
  line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return true;
}

std::string Quoted(bool has, const std::string& line) { return has ? "\"" + line + "\"" : "end of file"; }

// Writes the text under a temporary name and renames it over the file only once all of it was
// written, so that a failed write leaves the old file whole.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string temp = path + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

std::string GoldenPath(const std::string& name) {
  std::string path = VORBLEN_GOLDEN_DIR;
  path += '/';
  return path += name;
}

std::string FirstDifference(const std::string& expected, const std::string& got) {
  if (expected == got) return {};
  for (size_t n = 0;; ++n) {
    std::string a, b;
    const bool hasA = LineAt(expected, n, a);
    const bool hasB = LineAt(got, n, b);
    if (hasA && hasB && a == b) continue;
    if (!hasA && !hasB) {
      // Every line matches: the texts differ in the end of their last line.
      return "line " + std::to_string(n) + ": expected " +
             (expected.ends_with('\n') ? "a line end" : "no line end") + " at the end, got " +
             (got.ends_with('\n') ? "a line end" : "none");
    }
    return "line " + std::to_string(n + 1) + ": expected " + Quoted(hasA, a) + ", got " + Quoted(hasB, b);
  }
}

::testing::AssertionResult MatchesGolden(const std::string& name, const std::string& text) {
  const std::string path = GoldenPath(name);
  if (WritingGolden()) {
    if (!WriteWhole(path, text)) return ::testing::AssertionFailure() << "could not write " << path;
    return ::testing::AssertionSuccess();
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return ::testing::AssertionFailure()
           << "no golden file " << path << "; write it with VORBLEN_WRITE_GOLDEN=1";
  }
  std::ostringstream kept;
  kept << in.rdbuf();
  const std::string difference = FirstDifference(kept.str(), text);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << path << " differs at " << difference
         << "\n(if the change is meant, write it again with VORBLEN_WRITE_GOLDEN=1)";
}
