/*
 * Turns work log records into the rows, report lines and total of one mode's list. MakeWorkList
 * picks the records of the mode's kind; for each, CommonCells starts the row and EngraveCells,
 * SurfCells or MillCells appends its own columns and ends the report line. That order is fixed,
 * because CommonCells assigns the cells and the line while the others add to them. Area and
 * minutes are summed along the way, and TotalLine converts the area at the end.
 */
#include "work/worklist/work_list_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "toolpath/model/toolpath.h"
#include "work/worklist/work_list_texts.h"

namespace {

constexpr double kMmPerInch = 25.4;
// One inch is 2.54 cm, and 2.54 * 2.54 = 6.4516.
constexpr double kSqCmPerSqInch = 6.4516;
constexpr double kMm2PerSqCm = 100.0;
// Scales the engraving step: 800 units are 800 / 16000 = 0.05 mm.
constexpr double kUnitsPerMm = 16000.0;
constexpr double kMkmPerMm = 1000.0;
constexpr double kPointTimeLimit = 100.0;
constexpr int kTouchesLimit = 10000;

// A cell's text, formatted once into a buffer that holds every cell of the list: sixty
// thousand rows of a dozen cells are made each time the dialog opens.
std::string Cell(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Cell(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (n < 0) return {};
  // vsnprintf returns the length the whole text needs, without the closing zero. A text of 255
  // bytes fits the buffer; one of 256 was cut and is formatted again below.
  if (static_cast<size_t>(n) < sizeof text) return std::string(text, static_cast<size_t>(n));
  std::string out;
  // The first pass used up args, so the list has to be started again.
  va_start(args, format);
  AppendV(out, format, args);
  va_end(args);
  return out;
}

// A string-table text used as a printf format; numbers in the C locale.
std::string FormatId(int id, ...) {
  std::string out;
  const std::string format = LoadStr(id);
  va_list args;
  va_start(args, id);
  // The compiler cannot check the arguments against a text from the table, so their types and
  // order at each call must match its placeholders.
  AppendV(out, format.c_str(), args);
  va_end(args);
  return out;
}

// Lengths come in as mm and areas as square mm. An area of 645.16 becomes 6.4516 sq cm, or 1 sq
// inch when Inches is set.
struct TListUnits {
  bool Inches = false;
  double Len(double mm) const { return Inches ? mm / kMmPerInch : mm; }
  double Area(double mm2) const {
    const double sqCm = mm2 / kMm2PerSqCm;
    return Inches ? sqCm / kSqCmPerSqInch : sqCm;
  }
};

std::tm LocalTime(int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// The columns every mode shares: number, name, date, time and exit text; the minutes worked
// are added to the total.
void CommonCells(const TWorkLogRec& r, int number, TWorkListRow& row, int64_t& minutes) {
  const std::string name = LowerName(r.Name);
  const std::tm end = LocalTime(r.EndTime);
  const std::tm start = LocalTime(r.StartTime);
  // In seconds: 5430 gives 1 hour and (5430 / 60) % 60 = 30 minutes, shown as "01:30".
  const int64_t d = r.EndTime - r.StartTime;
  // The date is that of the job's end, which matters for work past midnight.
  const std::string date = Cell("%02d.%02d.%d", end.tm_mday, end.tm_mon + 1, end.tm_year + 1900);
  const std::string time =
      Cell("%02ld:%02d (%02d:%02d - %02d:%02d)", static_cast<long>(d / 3600),
              static_cast<int>((d / 60) % 60), start.tm_hour, start.tm_min, end.tm_hour, end.tm_min);
  const std::string exit = WorkExitText(r.ExitCode);
  // Seconds are dropped per job, so two jobs of 90 seconds add 2 minutes.
  minutes += d / 60;
  row.Cells = {Cell("%d", number), name, date, time, exit};
  // No line feed here: the mode's own function adds its columns and then ends the line.
  row.ReportLine = Cell("%4d. %-24s  %s  %s  %7s", number, name.c_str(), date.c_str(),
                           time.c_str(), exit.c_str());
}

void EngraveCells(const TWorkLogRec& r, const TListUnits& u, TWorkListRow& row, double& area) {
  // A job with exit code 0 or without a total area gets the unknown text and no percentage.
  // Otherwise 50 of 200 gives " 25.0%", and a larger area done than planned stops at 100.
  const std::string done =
      r.ExitCode != 0 && r.AreaTotal > 0
          ? Cell("%5.1lf%%", std::min(100.0, r.AreaDone * 100.0 / r.AreaTotal))
          : LoadStr(WLS_EXIT_UNKNOWN);
  const std::string size = Cell("%.1lf / %.1lf", u.Area(r.AreaDone), u.Area(r.AreaTotal));
  // The step stays in mm in both unit systems, and WorkListHeadings likewise has a single step
  // heading.
  const std::string step = Cell("%.3lf", r.Step / kUnitsPerMm);
  row.Cells.insert(row.Cells.end(), {done, size, step, r.Material});
  row.ReportLine += Cell("   %s   %s  %s  %-s\n", done.c_str(), size.c_str(), step.c_str(),
          r.Material.c_str());
  // Summed in square mm; TotalLine converts the sum, so rounding in the cells does not add up.
  area += r.AreaDone;
}

void SurfCells(const TWorkLogRec& r, const TListUnits& u, TWorkListRow& row, double& area) {
  // The area one scan point stands for. With a step of 0.5 mm it is 0.25 square mm, so 1000 points
  // cover 250 square mm, or 2.5 sq cm.
  const double cell = r.SurfStep * r.SurfStep;
  const std::string steps = Cell("%5.2lf/%5.2lf", u.Len(r.SurfStep), u.Len(r.SurfStep0));
  const std::string size =
      Cell(" %7.1lf/%7.1lf", u.Area(r.NScanned * cell), u.Area(r.NPoints * cell));
  // The test avoids dividing by zero for a scan without points.
  const double interp = r.NPoints != 0 ? r.NInterp * 100.0 / r.NPoints : 0.0;
  const std::string points = Cell("%8d/%5.1lf%%", r.NPoints, interp);
  // Values beyond the limits, in either direction, are shown as 0: a point time of 150 becomes
  // 0.00, while exactly 100 is kept. The touches below follow the same rule.
  const double pointTime = std::fabs(r.PointTime) > kPointTimeLimit ? 0.0 : r.PointTime;
  const int touches = std::abs(r.NTouches) > kTouchesLimit ? 0 : r.NTouches;
  const std::string time = Cell("%5.2lf/%3d", pointTime, touches);
  row.Cells.insert(row.Cells.end(), {steps, size, points, time});
  row.ReportLine += Cell(" %s %s %s   %s\n", steps.c_str(), size.c_str(), points.c_str(),
          time.c_str());
  area += r.NScanned * cell;
}

// Takes no area sum, so a milling list's total is formatted with an area of 0.
void MillCells(const TWorkLogRec& r, const TListUnits& u, TWorkListRow& row) {
  const std::string done =
      r.ExitCode != 0 && r.LenDone > 0
          ? Cell("%5.1lf%%", std::min(100.0, r.LenDone * 100.0 / r.LenTotal))
          : LoadStr(WLS_EXIT_UNKNOWN);
  // Bounds holds thousandths of a mm as low and high pairs: 0 and 50000 give a length of 50 mm.
  const double l = u.Len((r.Bounds[1] - r.Bounds[0]) / kMkmPerMm);
  const double w = u.Len((r.Bounds[3] - r.Bounds[2]) / kMkmPerMm);
  // The height counts only what lies below zero: a bound of -3000 gives 3 mm, and a bound of zero
  // or more gives 0.
  const double h = u.Len(r.Bounds[4] < 0 ? -r.Bounds[4] / kMkmPerMm : 0.0);
  const std::string size = u.Inches ? Cell(" %7.3lf x %7.3lf x %7.3lf", l, w, h)
                                    : Cell(" %5.1lf x %5.1lf x %5.1lf", l, w, h);
  double z[3];
  for (int i = 0; i < 3; ++i)
    z[i] = u.Len(gToolpath.SnapUnitsToMm(r.WZero[static_cast<size_t>(i)], i));
  const std::string wpz = Cell(" %7.3lf : %7.3lf : %8.4lf", z[0], z[1], z[2]);
  const double lenDone = u.Len(r.LenDone), lenTotal = u.Len(r.LenTotal);
  const std::string len = u.Inches ? Cell(" %7.3lf/%7.3lf", lenDone, lenTotal)
                                   : Cell(" %8.1lf/%8.1lf", lenDone, lenTotal);
  const std::string lines = Cell(" %6d", r.NLines);
  row.Cells.insert(row.Cells.end(), {done, size, wpz, len, lines});
  row.ReportLine += Cell("   %s %s %s %s   %s\n", done.c_str(), size.c_str(), wpz.c_str(),
          len.c_str(), lines.c_str());
}

std::string TotalLine(int count, double areaMm2, int64_t minutes, const TListUnits& u) {
  const std::string unit = LoadStr(u.Inches ? WLS_SQ_INCH : WLS_SQ_CM);
  // Hours and days each express the whole time, not parts of it: 3000 minutes give 50 hours and 2
  // days.
  const std::string span =
      FormatId(WLS_HRS_DAYS, static_cast<int>(minutes / 60), static_cast<int>(minutes / 1440));
  return FormatId(WLS_TOTAL, count, u.Area(areaMm2), unit.c_str(), static_cast<int>(minutes),
                  span.c_str());
}

}  // namespace

// Any mode other than surface scan or milling counts as engraving.
int16_t WorkListKind(int mode) {
  if (mode == MD_SURF) return WLK_SURF;
  if (mode == MD_MILL) return WLK_MILL;
  return WLK_ENGRAVE;
}

// The order must match the row's cells: five common columns first, then those appended by the
// mode's function. A column added here needs its cell there, and the reverse.
std::vector<std::string> WorkListHeadings(int mode, bool inches) {
  std::vector<int> ids;
  if (mode == MD_SURF) {
    ids = {WLS_NUMBER, WLS_IMAGE_NAME, WLS_DATE, WLS_TIME, WLS_EXIT,
           inches ? WLS_SURF_STEP_INCH : WLS_SURF_STEP_MM, inches ? WLS_SIZE_INCH : WLS_SIZE_CM,
           WLS_POINTS, WLS_POINT_TIME};
  } else if (mode == MD_MILL) {
    ids = {WLS_NUMBER, WLS_TOOLPATH_NAME, WLS_DATE, WLS_TIME, WLS_EXIT, WLS_DONE,
           inches ? WLS_LWH_INCH : WLS_LWH_MM, inches ? WLS_WPZ_INCH : WLS_WPZ_MM,
           inches ? WLS_LEN_INCH : WLS_LEN_MM, WLS_LINES};
  } else {
    ids = {WLS_NUMBER, WLS_IMAGE_NAME, WLS_DATE, WLS_TIME, WLS_EXIT, WLS_DONE,
           inches ? WLS_SIZE_INCH : WLS_SIZE_CM, WLS_STEP, WLS_MATERIAL};
  }
  std::vector<std::string> headings;
  for (int id : ids) headings.push_back(LoadStr(id));
  return headings;
}

std::string WorkListReportHeadings(int mode) {
  // The rows are engraving, surface scan and milling, as m selects them below.
  static constexpr int kHeadings[3][2] = {{899, 900}, {932, 943}, {531, 532}};
  const int m = mode == MD_SURF ? 1 : mode == MD_MILL ? 2 : 0;
  // The headings are printed as formats: "%%" stands for one "%".
  std::string text = LoadStr(kHeadings[m][0]) + LoadStr(kHeadings[m][1]);
  // Going on at at + 1 steps over the "%" that was kept, so "%%%%" becomes "%%" and not "%".
  for (size_t at = text.find("%%"); at != std::string::npos; at = text.find("%%", at + 1))
    text.erase(at, 1);
  return text;
}

TWorkList MakeWorkList(const std::vector<TWorkLogRec>& records, int mode, bool inches,
                       bool withTotal) {
  const TListUnits u{inches};
  const int16_t kind = WorkListKind(mode);
  TWorkList list;
  double area = 0;
  int64_t minutes = 0;
  for (const TWorkLogRec& r : records) {
    if (r.Kind != kind) continue;
    TWorkListRow row;
    // The number comes from the rows kept so far, so records of other kinds leave no gaps.
    CommonCells(r, static_cast<int>(list.Rows.size()) + 1, row, minutes);
    if (kind == WLK_SURF)
      SurfCells(r, u, row, area);
    else if (kind == WLK_MILL)
      MillCells(r, u, row);
    else
      EngraveCells(r, u, row, area);
    list.Rows.push_back(std::move(row));
  }
  if (withTotal) list.Total = TotalLine(static_cast<int>(list.Rows.size()), area, minutes, u);
  return list;
}

// Works on UTF-8 bytes and never changes the length; bytes outside the ranges handled below stay
// as they are.
std::string LowerName(const std::string& name) {
  std::string out = name;
  for (size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xD0 && i + 1 < out.size()) {
      // Cyrillic capitals: U+0410..U+042F and U+0400..U+040F.
      auto n = static_cast<unsigned char>(out[i + 1]);
      if (n >= 0x90 && n <= 0x9F) {
        // The first sixteen letters stay under the same lead byte: D0 90 becomes D0 B0.
        out[i + 1] = static_cast<char>(n + 0x20);
      } else if (n >= 0xA0 && n <= 0xAF) {
        // From here the small letters lie under lead byte D1: D0 A0 becomes D1 80, and in the next
        // branch D0 81 becomes D1 91.
        out[i] = static_cast<char>(0xD1);
        out[i + 1] = static_cast<char>(n - 0x20);
      } else if (n >= 0x80 && n <= 0x8F) {
        out[i] = static_cast<char>(0xD1);
        out[i + 1] = static_cast<char>(n + 0x10);
      }
      // Skips the second byte, which has been dealt with as part of this pair.
      ++i;
    }
  }
  return out;
}

std::string WorkExitText(int exitCode) {
  static constexpr int kTexts[] = {886, 887, 888, 889, 901, 920, 921, 919, 0, 931, 933, 274, 1007, 278};
  // Codes outside the table and entries of 0, such as code 8, get the unknown text. A new exit
  // code must be added at its own index, since the position is the code.
  const int id = exitCode >= 0 && exitCode < static_cast<int>(std::size(kTexts))
                     ? kTexts[exitCode]
                     : 0;
  return LoadStr(id != 0 ? id : WLS_EXIT_UNKNOWN);
}
