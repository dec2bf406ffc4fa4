// The work list as the dialog and the report show it: the records of the current mode, their
// columns in the formats and units of the list, the exit texts and the total line.

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "toolpath/model/toolpath.h"
#include "work/worklist/work_list_rows.h"

namespace {

// A fixed start time keeps dates and durations the same in every run; the clock times still follow
// the machine's time zone.
constexpr int64_t kListT0 = 1'700'000'000;

// Areas are in square millimetres, so the total of 1000 shows as 10.0 sq.cm. The step is in
// 1/16000 mm: 1600 shows as 0.100.
TWorkLogRec ListEngraving(const std::string& name, int64_t seconds, double area, int exitCode) {
  TWorkLogRec r;
  r.Kind = WLK_ENGRAVE;
  r.Name = name;
  r.StartTime = kListT0;
  r.EndTime = kListT0 + seconds;
  r.ExitCode = static_cast<uint16_t>(exitCode);
  r.AreaDone = area;
  r.AreaTotal = 1000;
  r.Step = 1600;
  r.Material = "Granite";
  return r;
}

TWorkLogRec ListMilling(int exitCode, double done) {
  TWorkLogRec r;
  r.Kind = WLK_MILL;
  r.Name = "Part.NC";
  r.StartTime = kListT0;
  r.EndTime = kListT0 + 3 * 3600 + 25 * 60;
  r.ExitCode = static_cast<uint16_t>(exitCode);
  r.NLines = 1234;
  // Pairs of minimum and maximum for X, Y and Z in thousandths of a millimetre. X from -10000 to
  // 90000 shows as 100.0 and Y as 50.0, but Z shows as 12.5, not 14.5: the 2000 above zero is not
  // part of the size.
  r.Bounds = {-10000, 90000, 0, 50000, -12500, 2000};
  r.LenTotal = 400;
  r.LenDone = done;
  // The zero point is in 1/16000 mm, not in machine steps, so these are 10, 20 and -2 mm.
  r.WZero = {16000 * 10, 16000 * 20, -16000 * 2};
  return r;
}

// The toolpath's steps as the options give them, so that the zero snaps to whole steps; the
// toolpath's own are given back afterwards.
struct TListToolpathSteps {
  TListToolpathSteps() {
    for (int i = 0; i < 3; ++i) {
      Saved[i] = gToolpath.Step[i];
      // Toolpath steps are in 1/16000 mm: a machine step of 0.1 mm becomes 1600. Rounding keeps a
      // product just below a whole number from losing one.
      gToolpath.Step[i] = static_cast<int>(std::lround(StepsToMm(1, i) * 16000));
    }
  }
  // Being a destructor, this also runs when a failed ASSERT leaves the test early, so later tests
  // find the global toolpath as it was.
  ~TListToolpathSteps() {
    for (int i = 0; i < 3; ++i) gToolpath.Step[i] = Saved[i];
  }
  int Saved[3] = {};
};

// Gives the local clock time as the list shows it, so the expected text is right in any time zone.
std::string ListHm(int64_t t) {
  const auto tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", tm.tm_hour, tm.tm_min);
  return text;
}

TEST(WorkListRowsTest, TwoEngravingsMakeTheTotalOfTheirAreasAndMinutes) {
  // The total adds the areas done, not the total areas: 500 + 750 sq.mm is 12.5 sq.cm, or 12.5 /
  // 6.4516 = 1.9 sq.inch. The two durations of 90 s and 120 s show as 3 whole minutes.
  const std::vector<TWorkLogRec> recs = {ListEngraving("a", 90, 500, 1),
                                         ListEngraving("b", 120, 750, 1)};
  const TWorkList mm = MakeWorkList(recs, MD_ENGRAVE, false, true);
  ASSERT_EQ(mm.Rows.size(), 2u);
  EXPECT_EQ(mm.Total,
            "Total pictures: 2, total square: 12.5 sq.cm, total time: 3 min (0 hrs / 0 days)");
  const TWorkList inch = MakeWorkList(recs, MD_ENGRAVE, true, true);
  EXPECT_EQ(inch.Total,
            "Total pictures: 2, total square: 1.9 sq.inch, total time: 3 min (0 hrs / 0 days)");
  EXPECT_EQ(mm.Rows[0].Cells[6], "5.0 / 10.0");
  EXPECT_EQ(inch.Rows[0].Cells[6], "0.8 / 1.6") << "sq.cm / 6.4516";
}

TEST(WorkListRowsTest, AnEngravingRowShowsEveryColumnAndItsReportLine) {
  // 3 h 5 min 7 s shows as 03:05, the seconds dropped, and 250 of 1000 sq.mm is 25.0%. The capital
  // in the name is there to see it lowered.
  const TWorkLogRec r = ListEngraving("Rose", 3 * 3600 + 5 * 60 + 7, 250, 3);
  const TWorkList list = MakeWorkList({r}, MD_ENGRAVE, false, true);
  ASSERT_EQ(list.Rows.size(), 1u);
  const auto& c = list.Rows[0].Cells;
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[0], "1");
  EXPECT_EQ(c[1], "rose");
  const std::string time = "03:05 (" + ListHm(r.StartTime) + " - " + ListHm(r.EndTime) + ")";
  EXPECT_EQ(c[3], time);
  EXPECT_EQ(c[4], "STOP");
  EXPECT_EQ(c[5], " 25.0%");
  EXPECT_EQ(c[7], "0.100");
  EXPECT_EQ(c[8], "Granite");
  // The date is taken from the row itself, so this checks the layout of the line and not the
  // date's format.
  const std::string line = "   1. rose                      " + c[2] + "  " + time +
                           "     STOP    25.0%   2.5 / 10.0  0.100  Granite\n";
  EXPECT_EQ(list.Rows[0].ReportLine, line);
}

TEST(WorkListRowsTest, ARecordLeftOpenShowsErrorAndNoShare) {
  // Exit code 0 with the end time equal to the start is a job whose end was not recorded. The
  // milling record has 10 of 400 mm done, yet its share also shows as unknown and not as 2.5%: the
  // exit code decides, not the length.
  const TWorkList list = MakeWorkList({ListEngraving("a", 0, 0, 0), ListMilling(0, 10)},
                                      MD_ENGRAVE, false, true);
  ASSERT_EQ(list.Rows.size(), 1u);
  EXPECT_EQ(list.Rows[0].Cells[4], "ERROR");
  EXPECT_EQ(list.Rows[0].Cells[5], "   ???");
  const TWorkList mill = MakeWorkList({ListMilling(0, 10)}, MD_MILL, false, true);
  // Here at() throws if the row is missing, where an index would read past the end.
  EXPECT_EQ(mill.Rows.at(0).Cells[5], "   ???");
}

TEST(WorkListRowsTest, OnlyTheModesRecordsAreListedNumberedFromOne) {
  TWorkLogRec surf;
  surf.Kind = WLK_SURF;
  // The two milling records stand first and last, so numbering by place in the log would give 1
  // and 4 in place of 1 and 2.
  const std::vector<TWorkLogRec> recs = {ListMilling(1, 0), ListEngraving("a", 60, 1, 1), surf,
                                         ListMilling(3, 100)};
  const TWorkList mill = MakeWorkList(recs, MD_MILL, false, true);
  ASSERT_EQ(mill.Rows.size(), 2u);
  EXPECT_EQ(mill.Rows[0].Cells[0], "1");
  EXPECT_EQ(mill.Rows[1].Cells[0], "2");
  EXPECT_EQ(MakeWorkList(recs, MD_SURF, false, true).Rows.size(), 1u);
  EXPECT_EQ(MakeWorkList(recs, MD_ENGRAVE, false, true).Rows.size(), 1u);
  EXPECT_EQ(MakeWorkList({}, MD_MILL, false, true).Total,
            "Total pictures: 0, total square: 0.0 sq.cm, total time: 0 min (0 hrs / 0 days)");
  // The last argument chooses whether the total line is made; without it the text stays empty,
  // even though an empty list with it gives a line of zeros.
  EXPECT_TRUE(MakeWorkList({}, MD_MILL, false, false).Total.empty());
}

TEST(WorkListRowsTest, AMillingRowShowsItsShareSizeZeroLengthAndLines) {
  // Must live until the loop ends, as the zero column is worked out with the toolpath's steps.
  const TListToolpathSteps steps;
  const struct {
    const char* What;
    int Exit;
    double Done;
    bool Inches;
    std::vector<std::string> Cells;  // % done, size, zero, length, lines
  } cases[] = {
      {"done", 1, 400, false,
       {"100.0%", " 100.0 x  50.0 x  12.5", "  10.000 :  20.000 :  -2.0000", "    400.0/   400.0",
        "   1234"}},
      {"stopped halfway", 3, 200, false,
       {" 50.0%", " 100.0 x  50.0 x  12.5", "  10.000 :  20.000 :  -2.0000", "    200.0/   400.0",
        "   1234"}},
      {"in inches", 3, 127, true,
       {" 31.8%", "   3.937 x   1.969 x   0.492", "   0.394 :   0.787 :  -0.0787", "   5.000/ 15.748",
        "   1234"}},
  };
  // In inches the lengths are divided by 25.4: 127 mm shows as 5.000 and 100 mm as 3.937. The
  // share does not depend on the unit: 127 of 400 is 31.75%, shown as 31.8%.
  for (const auto& c : cases) {
    const TWorkList list = MakeWorkList({ListMilling(c.Exit, c.Done)}, MD_MILL, c.Inches, true);
    ASSERT_EQ(list.Rows.size(), 1u);
    const auto& cells = list.Rows[0].Cells;
    ASSERT_EQ(cells.size(), 10u) << c.What;
    EXPECT_EQ(cells[1], "part.nc") << c.What;
    // The five columns before these are number, name, date, time and exit text, laid out as for an
    // engraving.
    EXPECT_EQ(std::vector<std::string>(cells.begin() + 5, cells.end()), c.Cells) << c.What;
    EXPECT_NE(list.Total.find("total square: 0.0"), std::string::npos) << "milling adds no area";
  }
}

TEST(WorkListRowsTest, AReliefRowShowsStepsAreasPointsAndTimes) {
  TWorkLogRec r;
  r.Kind = WLK_SURF;
  r.Name = "Face";
  r.StartTime = kListT0;
  r.EndTime = kListT0 + 600;
  r.ExitCode = 1;
  // A point stands for a square of this step, 0.25 sq.mm: 400 scanned points make 1.0 sq.cm and
  // all 800 make 2.0. The interpolated share is 200 of all 800 points, 25.0%, not of the 400
  // scanned.
  r.SurfStep = 0.5;
  r.SurfStep0 = 4;
  r.NPoints = 800;
  r.NScanned = 400;
  r.NInterp = 200;
  r.NTouches = 20001;
  r.PointTime = 1.25;
  const TWorkList list = MakeWorkList({r}, MD_SURF, false, true);
  ASSERT_EQ(list.Rows.size(), 1u);
  const auto& c = list.Rows[0].Cells;
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c[5], " 0.50/ 4.00");
  EXPECT_EQ(c[6], "     1.0/    2.0");
  EXPECT_EQ(c[7], "     800/ 25.0%");
  // The total line counts the scanned area, 1.0 sq.cm, and not the 2.0 of the whole relief.
  EXPECT_EQ(c[8], " 1.25/  0") << "touches beyond 10000 show 0";
  EXPECT_EQ(list.Total,
            "Total pictures: 1, total square: 1.0 sq.cm, total time: 10 min (0 hrs / 0 days)");
  // A point time of 150 is shown as 0.00, and zero points must give a share of 0.0% instead of a
  // division by zero.
  r.PointTime = 150;
  r.NPoints = 0;
  const TWorkList odd = MakeWorkList({r}, MD_SURF, false, true);
  EXPECT_EQ(odd.Rows.at(0).Cells[7], "       0/  0.0%");
  EXPECT_EQ(odd.Rows.at(0).Cells[8], " 0.00/  0");
}

TEST(WorkListRowsTest, ExitCodesHaveTheirTexts) {
  // Codes 0 and 4 share one text. Codes without a text, such as 8, 14 and 255, give the same
  // question marks as an unknown share, so a log with an odd code can still be listed.
  const struct {
    int Code;
    const char* Text;
  } cases[] = {{0, "ERROR"},        {1, "DONE"},         {2, "PAUSE"},     {3, "STOP"},
               {4, "ERROR"},        {5, "RS ERROR"},     {6, "RS NO ACCESS"}, {7, "SETUP DIFFER"},
               {8, "   ???"},       {9, "ERR.SETUP"},    {10, "RESET"},    {11, "DIF VER"},
               {12, "DIF BOARD"},   {13, "MG. TEST"},    {14, "   ???"},   {255, "   ???"}};
  for (const auto& c : cases) EXPECT_EQ(WorkExitText(c.Code), c.Text) << c.Code;
}

TEST(WorkListRowsTest, NamesAreShownInLowerCaseCyrillicToo) {
  EXPECT_EQ(LowerName("ROSE_01.Bmp"), "rose_01.bmp");
  // In UTF-8 the lead byte can change with the case: D0 AF becomes D1 8F while D0 90 becomes D0
  // B0. Lowering byte by byte, or adding a fixed amount to the second byte, would spoil such
  // names.
  EXPECT_EQ(LowerName("\xD0\x90\xD0\xAF\xD0\x81\xD0\x9F\xD0\xA0 x"),
            "\xD0\xB0\xD1\x8F\xD1\x91\xD0\xBF\xD1\x80 x");
}

TEST(WorkListRowsTest, TheColumnHeadingsFollowTheModeAndUnit) {
  // The number of headings must match the number of cells in a row of that mode: 9 for engraving
  // and relief, 10 for milling.
  EXPECT_EQ(WorkListHeadings(MD_ENGRAVE, false).size(), 9u);
  EXPECT_EQ(WorkListHeadings(MD_ENGRAVE, true)[6], "Size, sq.inch");
  EXPECT_EQ(WorkListHeadings(MD_SURF, false)[5], "Step/Init.step, mm");
  EXPECT_EQ(WorkListHeadings(MD_SURF, true).size(), 9u);
  const std::vector<std::string> mill = WorkListHeadings(MD_MILL, true);
  ASSERT_EQ(mill.size(), 10u);
  EXPECT_EQ(mill[1], "Toolpath name");
  EXPECT_EQ(mill[7], "Workiece Zero, inch");
  // The headings hold plain LF here; the CR LF ends appear when the report is written.
  EXPECT_NE(WorkListReportHeadings(MD_SURF).find("/%interp.\n\n"), std::string::npos);
  EXPECT_EQ(WorkListReportHeadings(MD_SURF).find("%%"), std::string::npos);
}

}  // namespace
