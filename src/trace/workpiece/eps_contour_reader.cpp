#include "trace/workpiece/eps_contour_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "common/config/key_reader.h"
#include "common/config/scan_values.h"
#include "common/frame/message_boxes.h"
#include "common/math/rounding.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "trace/workpiece/contour_messages.h"
#include "trace/workpiece/contour_units.h"
#include "common/files/regular_file.h"

namespace {

// Numbers at or above this are not coordinates.
constexpr double kEpsNumberLimit = 1e50;
// Coordinates farther out than a kilometre are not a workpiece's; keeping them out also keeps
// every extent and shifted point within int32 micrometres.
constexpr double kEpsFarthestMm = 1e6;

// The first three words of the line, split at blanks and tabs.
int SplitEpsWords(std::string_view line, std::string_view (&words)[3]) {
  int n = 0;
  std::size_t pos = 0;
  while (n < 3) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
    words[n++] = line.substr(pos, end - pos);
    pos = end;
  }
  return n;
}

bool ReadEpsNumber(std::string_view word, double& value) {
  return ScanValues(word, "%lg", {&value}) == 1 && value < kEpsNumberLimit;
}

// Millimetres per unit of so many points. The writer's two factors, printed to 6 decimals, stand
// for exactly millimetres and inches.
double MmPerScaleUnit(double factor) {
  if (std::fabs(factor - kContourPointsPerMm) < 1e-5) return 1.0;
  if (std::fabs(factor - kContourPointsPerInch) < 1e-5) return kContourUmPerInch / kContourUmPerMm;
  return factor / kContourPointsPerMm;
}

struct TFileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool ReadEpsContour(const std::string& fileName, std::vector<Txy>& contour, int32_t& width,
                    int32_t& height) {
  contour.clear();
  std::unique_ptr<std::FILE, TFileCloser> file(OpenRegularFileStream(fileName));
  if (!file) return false;
  // The file's numbers are millimetres until a scale line says else; from then on they are
  // units of so many points, scales compounding as in PostScript.
  bool scaled = false;
  double pointsPerX = 1.0, pointsPerY = 1.0;
  int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  std::string line;
  int lineCount = 0;
  for (;;) {
    const int r = ReadCfgLine(line, file.get(), lineCount);
    if (r == KR_EOF) break;
    if (r != KR_FOUND) {
      contour.clear();
      ErrorWinStr(FormatF(LoadStr(MSG_CONTOUR_READ_ERROR).c_str(), lineCount), STR_CAPTION_ERROR);
      return false;
    }
    if (line.front() == '%') continue;
    std::string_view words[3];
    double x = 0, y = 0;
    if (SplitEpsWords(line, words) < 3 || !ReadEpsNumber(words[0], x) ||
        !ReadEpsNumber(words[1], y))
      continue;
    if (words[2] == "scale") {
      if (x > 0 && y > 0) {
        scaled = true;
        pointsPerX *= x;
        pointsPerY *= y;
      }
      continue;
    }
    if (words[2] != "moveto" && words[2] != "lineto") continue;
    const double mmX = scaled ? x * MmPerScaleUnit(pointsPerX) : x;
    const double mmY = scaled ? y * MmPerScaleUnit(pointsPerY) : y;
    if (!(std::fabs(mmX) <= kEpsFarthestMm && std::fabs(mmY) <= kEpsFarthestMm)) continue;
    const Txy p{RoundToInt(mmX * kContourUmPerMm), RoundToInt(mmY * kContourUmPerMm)};
    if (contour.empty()) {
      minX = maxX = p.x;
      minY = maxY = p.y;
    }
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    contour.push_back(p);
  }
  if (contour.empty()) {
    ErrorWinId(MSG_CONTOUR_NO_DATA, STR_CAPTION_ERROR);
    return false;
  }
  width = maxX - minX;
  height = maxY - minY;
  for (Txy& p : contour) p = Txy{p.x - minX, maxY - p.y};
  return true;
}
