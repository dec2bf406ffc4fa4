/*
 * Writes a workpiece contour as DXF or EPS text and can refuse to replace a file that does not
 * look like its own. SaveStoneContourFile settles the path, checks what lies there, and hands the
 * text to ReplaceFileData. A file counts as the program's own when its first lines match the fixed
 * start of the chosen format.
 */
#include "trace/workpiece/contour_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "common/files/file_replace.h"
#include "common/files/path_names.h"
#include "common/options/options_record.h"
#include "common/files/regular_file.h"

namespace {

// The lines every file of the format starts with; an empty entry takes any line.
constexpr const char* kOwnDxfStart[] = {"  0",      "SECTION", "  2", "ENTITIES", "  0",
                                        "POLYLINE", " 10",     "0.0", " 20",      "0.0",
                                        " 30",      "0.0",     " 70"};
constexpr const char* kOwnEpsStart[] = {"%!PS-Adobe-3.0 EPSF-3.0", "", "%%Title: Contour data",
                                        "%%EndComments"};

// A file that ends before the list does is refused. A trailing carriage return is dropped, so
// "SECTION\r" matches "SECTION".
template <std::size_t N>
bool StartsWithLines(std::istream& in, const char* const (&lines)[N]) {
  std::string line;
  for (const char* expected : lines) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (*expected && line != expected) return false;
  }
  return true;
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool WriteStoneContour(const std::string& path, std::span<const Txy> contour, bool dxf,
                       const TContourBox& box) {
  return ReplaceFileData(path, StoneContourText(contour, dxf, box));
}

bool IsOwnContourFile(const std::string& path, bool dxf) {
  const int fd = OpenRegularFile(path, false);
  if (fd < 0) return false;
  // The lines looked at lie well within the file's first bytes.
  std::string start(4096, '\0');
  ssize_t n = 0;
  // A signal can interrupt the read before any data arrives; only that case is tried again.
  do n = ::read(fd, start.data(), start.size());
  while (n < 0 && errno == EINTR);
  ::close(fd);
  if (n < 0) return false;
  start.resize(static_cast<size_t>(n));
  std::istringstream in(start);
  return dxf ? StartsWithLines(in, kOwnDxfStart) : StartsWithLines(in, kOwnEpsStart);
}

// fileName receives the path with its new extension only on Written; after Kept or Failed it is
// unchanged.
TContourSave SaveStoneContourFile(const std::vector<Txy>& contour, std::string& fileName, bool dxf,
                                  TContourOverwrite overwrite) {
  if (contour.empty() || fileName.empty()) return TContourSave::Failed;
  std::string path = fileName;
  ReplaceFileExt(path, dxf ? ".dxf" : ".eps");
  // A symbolic link there is no file of the program's own, whatever it leads to.
  if (overwrite == TContourOverwrite::OwnOnly && PathExists(path) &&
      (IsSymlinkAt(path) || !IsOwnContourFile(path, dxf)))
    return TContourSave::Kept;
  const TContourBox box = MakeContourBox(contour, XOptions.IsInches != 0);
  if (!WriteStoneContour(path, contour, dxf, box)) return TContourSave::Failed;
  fileName = path;
  return TContourSave::Written;
}
