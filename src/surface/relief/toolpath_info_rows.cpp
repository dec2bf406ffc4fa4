/*
 * Turns a toolpath, its selection and a scan grid into numbered text rows. One pass fills a single
 * vector through a small row maker that holds the section and row counters, so the order of the
 * calls is the numbering. Most lengths reach it in millimetres and are converted to inches while
 * formatting; the plan size and the feed have their own formats and are scaled on the spot. The
 * selection and grid sections start with a yes or no heading and get figures when there is
 * something to show.
 */
#include "surface/relief/toolpath_info_rows.h"

#include <cstdint>
#include <string>

#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_grid_file.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr double kPathInchMm = 25.4;

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Negative times count as zero, and hours don't wrap at a day: 3723004 ms gives "01 : 02 :
// 03.004".
std::string TimeText(int64_t ms) {
  if (ms < 0) ms = 0;
  return FormatF("%02d : %02d : %02d.%03d", static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                 static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
}

// Builds the numbered rows of the sections in turn.
class TRowsMaker {
 public:
  TRowsMaker(std::vector<TInfoRow>& rows, bool inches) : Rows(rows), Inches(inches) {}

  // An empty row goes before each section but the first, and the row number restarts, so the rows
  // under "2." begin with "2.1.".
  void Head(std::string name, std::string value) {
    if (Section > 0) Rows.push_back({});
    Row = 0;
    Rows.push_back({FormatF("%d.", ++Section), std::move(name), std::move(value), ""});
  }
  void Add(int nameId, std::string value, std::string unit) {
    Rows.push_back({FormatF("%d.%d.", Section, ++Row), PadInfoName(LoadStr(nameId)), std::move(value),
                    std::move(unit)});
  }
  // A length in millimetres, "%.3lf" mm or "%.4lf" inch.
  void AddLength(int nameId, double mm) {
    Add(nameId, FormatF(Inches ? "%.4lf" : "%.3lf", Inches ? mm / kPathInchMm : mm), LoadStr(Inches ? 191 : 813));
  }
  void AddTime(int64_t ms) { Add(627, TimeText(ms), LoadStr(626)); }

 private:
  std::vector<TInfoRow>& Rows;
  bool Inches;
  int Section = 0, Row = 0;
};

// The loaded text is itself the format, so the string under formatId must take one string
// argument, the yes or no word.
std::string YesNo(int formatId, bool yes) { return FormatF(LoadStr(formatId).c_str(), LoadStr(yes ? 629 : 630).c_str()); }

}  // namespace

std::vector<TInfoRow> ToolpathInfoRows(TToolpath& tp, const TScanGrid& grid, bool inches) {
  std::vector<TInfoRow> rows;
  if (tp.FilePath.empty() || tp.LineCount <= 0) return rows;
  TRowsMaker m(rows, inches);
  const double len = inches ? 1 / kPathInchMm : 1;
  const std::string lenUnit = LoadStr(inches ? 191 : 813);

  int64_t timeMs = 0;
  double lengthMm = 0;
  int maxFeed = 0;  // um/s
  tp.GetVectorsTime(0, -1, timeMs, &lengthMm, &maxFeed);

  m.Head("", FileNameOf(tp.FilePath));
  m.Add(614, FormatF("%d (%d)", static_cast<int>(tp.FileSize / 1024), static_cast<int>(tp.FileSize)), LoadStr(615));
  // Bounds are micrometres once the program is read.
  const double sizeX = (tp.Max[0] - tp.Min[0]) / 1000.0, sizeY = (tp.Max[1] - tp.Min[1]) / 1000.0;
  m.Add(616, FormatF(inches ? "%.4lf x %.4lf" : "%.3lf x %.3lf", sizeX * len, sizeY * len), lenUnit);
  m.AddLength(617, (tp.Max[2] - tp.Min[2]) / 1000.0);
  // Rapid moves travel at the program's highest Z.
  m.AddLength(618, tp.Max[2] / 1000.0);
  // The feed arrives in um/s: 25400 becomes 25.4 mm/s, or 1.00 with inches.
  m.Add(621, FormatF(inches ? "%.2lf" : "%.1lf", maxFeed / 1000.0 * len), LoadStr(inches ? 619 : 620));
  m.AddLength(622, lengthMm);
  m.Add(624, FormatF("%d (%d)", tp.LineCount, tp.CmdCount()), "");
  m.Add(625, FormatF("%d", tp.NArcs), "");
  m.Add(501, FormatF("%d", tp.NSplines), "");
  m.AddTime(timeMs);

  const bool hasSel = tp.SelFirstLine >= 0 && tp.SelLastLine >= tp.SelFirstLine;
  m.Head(YesNo(631, hasSel), "");
  if (hasSel) {
    m.AddLength(622, tp.SelLengthMm);
    m.Add(632, FormatF("%d (%d..%d)", tp.SelLastLine - tp.SelFirstLine + 1, tp.SelFirstLine + 1, tp.SelLastLine + 1), "");
    m.Add(633, FormatF("%d (%d..%d)", tp.SelLastCmd - tp.SelFirstCmd + 1, tp.SelFirstCmd + 1, tp.SelLastCmd + 1), "");
    m.AddTime(tp.SelTimeMs);
  }

  const bool hasGrid = grid.IsOpen() && grid.NGridPoints > 0;
  m.Head(YesNo(634, hasGrid), "");
  if (hasGrid) {
    m.AddLength(645, grid.CellMkm / 1000.0);
    m.Add(635, FormatF("%d (%d)", grid.NScanPoints, grid.NPointsScanned), "");
    m.AddLength(622, grid.TraceLenMm);
    m.AddTime(grid.TraceTimeMs);
    // SG_NO_Z stands for a missing height and is shown as 0 instead of being converted to a
    // length.
    m.AddLength(636, grid.ZDeltaMkm == SG_NO_Z ? 0 : grid.ZDeltaMkm / 1000.0);
    m.AddLength(637, grid.ZScanBaseDeltaMkm == SG_NO_Z ? 0 : grid.ZScanBaseDeltaMkm / 1000.0);
  }
  return rows;
}
