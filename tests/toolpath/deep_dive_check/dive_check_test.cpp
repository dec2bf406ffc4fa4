// The deep-dive check from end to end without a window: when it runs at all, what an automatic,
// quiet or asked-for check shows, the error box with its code and reason, and what each way of
// leaving "Depth dives information" leads to: another run with new limits, the deepest dive's
// line made current, and Fix writing "<name>_exm" and checking it again.

#include "toolpath/deep_dive_check/dive_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/units/step_units.h"
#include "document/seams/mode_data_services.h"
#include "document/seams/null/core/null_scan_surface_services.h"
#include "support/installed_seam.h"
#include "support/relief_raster.h"
#include "support/test_scan_grid.h"
#include "surface/grid/grid_mode_data_services.h"
#include "surface/grid/scan_grid.h"
#include "surface/grid/scan_surface_services.h"
#include "toolpath/deep_dive/dive_errors.h"
#include "toolpath/deep_dive/fix_line_test_env.h"
#include "toolpath/deep_dive_check/dive_dlg_services.h"

namespace {

// The result dialog answered from the test's script, with what it was shown.
class TScriptedDiveDlgs final : public IDeepDiveDlgs {
 public:
  TScriptedDiveDlgs() { SetDeepDiveDlgs(this); }
  ~TScriptedDiveDlgs() override { SetDeepDiveDlgs(nullptr); }
  TScriptedDiveDlgs(const TScriptedDiveDlgs&) = delete;
  TScriptedDiveDlgs& operator=(const TScriptedDiveDlgs&) = delete;

  bool RunZLim(TOptions&) override { return false; }
  int RunZLimResult(const TDiveSummary& summary) override {
    Shown.push_back(summary);
    Files.push_back(gToolpath.FilePath);
    if (Answers.empty()) {
      ADD_FAILURE() << "unplanned result dialog";
      return IDCANCEL;
    }
    const int answer = Answers.front();
    Answers.pop_front();
    if (BeforeAnswer) BeforeAnswer(answer);
    return answer;
  }

  std::deque<int> Answers;
  std::function<void(int)> BeforeAnswer;
  std::vector<TDiveSummary> Shown;
  std::vector<std::string> Files;
};

// A zig-zag relief of 130 lines 1 mm apart cut 0.5 mm deep; line 61 dips to 2 mm from X 5 to
// 8 mm: a line-pass dive. With swapped, lines 60 and 61 are cut in the other order and line 60
// dips: its dive lies beside a line not cut yet, a single line.
TReliefRaster CheckRelief(bool swapped) {
  TReliefRaster r;
  r.DipLine = swapped ? 60 : 61;
  r.DipFrom = 5000;
  r.DipTo = 8000;
  r.DipZ = -2000;
  if (swapped)
    r.LineY = [](int line) { return line == 60 ? 61000 : line == 61 ? 60000 : line * 1000; };
  return r;
}

// A scan grid whose surface corrects the toolpath while shown.
class TShownSurface final : public TNullScanSurfaceServices {
 public:
  bool HasScanGrid() override { return true; }
  void ShowScanSurface(int show) override {
    ++Switches;
    XOptions.IsMillScanGridOn = show;
  }
  int Switches = 0;

 private:
  TInstalledSeam<IScanSurfaceServices> Installed{gScanSurfaceServices, this};
};

class DiveCheck : public TDiveWriterTest {
 protected:
  void SetUp() override {
    TDiveWriterTest::SetUp();
    XOptions.IsZLimAutoCheck = 1;
    XOptions.IsShowZLimFileOpen = 1;
  }
  void Open(const TReliefRaster& r) { OpenProgram(ReliefRasterText(r)); }
  int DeepestLine() const {
    const int deepest = gDeepDive.MaxDepthDive;
    const TDivePoint* p = deepest >= 0 ? gDeepDive.GetDive(deepest) : nullptr;
    return p ? GetVecCmdLine(*p) : -1;
  }
  TScriptedDiveDlgs Dlgs;
};

TEST_F(DiveCheck, NothingRunsOutsideMillingOrWithTheAutomaticCheckOff) {
  Open(CheckRelief(false));
  XOptions.Mode = MD_ENGRAVE;
  EXPECT_EQ(CheckDeepDives(false, false, false), 0);
  EXPECT_FALSE(gDeepDive.HasPassIndex());
  XOptions.Mode = MD_MILL;
  XOptions.IsZLimAutoCheck = 0;
  EXPECT_EQ(CheckDeepDives(true, false, true), 0);
  EXPECT_FALSE(gDeepDive.HasPassIndex());
  EXPECT_TRUE(Dlgs.Shown.empty());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DiveCheck, OpeningAToolpathChecksItByItselfWithinTheTimeLimit) {
  Open(CheckRelief(false));
  EXPECT_FALSE(gDeepDive.HasPassIndex());
  Dlgs.Answers = {IDCANCEL};
  ASSERT_EQ(1, Doc.OpenFile(Source, 0));
  ASSERT_EQ(Dlgs.Shown.size(), 1u);
  EXPECT_EQ(Dlgs.Shown[0].LinePassDives, 1);
  EXPECT_EQ(gDeepDive.TimeLimited, 1);
  // Asked for, the check has no time limit.
  Dlgs.Answers = {IDCANCEL};
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  EXPECT_EQ(gDeepDive.TimeLimited, 0);
}

TEST_F(DiveCheck, WithTheScannedSurfaceAppliedTheCheckAsksToTurnItOff) {
  Open(CheckRelief(false));
  TShownSurface surface;
  XOptions.IsMillScanGridOn = 1;
  // Kept on, without an earlier check: only the pass index, for the relief-line steps.
  Ui.Answer(IDNO);
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text.rfind("Need to turn off scan grid view for deep dive checking.", 0),
            0u);
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
  EXPECT_TRUE(gDeepDive.HasPassIndex());
  EXPECT_FALSE(gDeepDive.HasDiveList());
  EXPECT_TRUE(Dlgs.Shown.empty());
  // With an earlier check its marks stand.
  Ui.Answer(IDNO);
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  EXPECT_TRUE(gDeepDive.HasPassIndex());
  EXPECT_EQ(surface.Switches, 0);
  // Turned off, the dives are looked for.
  Ui.Answer(IDYES);
  Dlgs.Answers = {IDCANCEL};
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  EXPECT_EQ(surface.Switches, 1);
  EXPECT_EQ(XOptions.IsMillScanGridOn, 0);
  ASSERT_EQ(Dlgs.Shown.size(), 1u);
  EXPECT_EQ(Dlgs.Shown[0].LinePassDives, 1);
}

TEST_F(DiveCheck, ARasterOfTooFewPassesFailsSilentlyByItselfAndWithItsReasonWhenAsked) {
  TReliefRaster few;
  few.Lines = 40;
  Open(few);
  EXPECT_EQ(CheckDeepDives(true, false, true), 0);
  EXPECT_TRUE(Ui.Shown().empty());
  Ui.Answer(IDOK);
  EXPECT_EQ(CheckDeepDives(false, false, false), 0);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(
      Ui.Shown()[0].Text,
      "Deep diving check calculating error, code M_5\ntoo little X passes, may be toolpath is "
      "not for releif finishing or passes are non parallel X-axis");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Error");
  EXPECT_FALSE(gDeepDive.HasPassIndex());
  EXPECT_TRUE(Dlgs.Shown.empty());
}

TEST_F(DiveCheck, EveryCodeHasItsReasonAndAnUnknownOneTheFirst) {
  struct TCase {
    int Code;
    const char* Reason;
  };
  const TCase cases[] = {
      {0, "unknown error number"},
      {3, "toolpath Z size is too big for modeling"},
      {10, "calculation time is too long, use \"Check deep dives\" button to continue"},
      {11, "unknown error number"},
      {-2, "unknown error number"}};
  for (const TCase& c : cases) {
    Ui.Answer(IDOK);
    ReportDeepDiveError(c.Code);
    EXPECT_EQ(Ui.Shown().back().Text, "Deep diving check calculating error, code M_" +
                                          std::to_string(c.Code) + "\n" + c.Reason);
  }
}

TEST_F(DiveCheck, OpeningShowsTheDialogOnlyWhenDivesWereFoundAndItIsWanted) {
  struct TCase {
    const char* What;
    bool Dip, ShowOnOpen, Quiet;
    bool Dialog;
  };
  const TCase cases[] = {{"dives", true, true, false, true},
                         {"no dive", false, true, false, false},
                         {"not wanted", true, false, false, false},
                         {"quiet", true, true, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TReliefRaster r = CheckRelief(false);
    if (!c.Dip) r.DipLine = -1;
    Open(r);
    XOptions.IsShowZLimFileOpen = c.ShowOnOpen ? 1 : 0;
    Dlgs.Shown.clear();
    if (c.Dialog) Dlgs.Answers = {IDCANCEL};
    const size_t statuses = Ui.StatusTexts().size();
    EXPECT_EQ(CheckDeepDives(true, c.Quiet, true), 1);
    EXPECT_EQ(Dlgs.Shown.size(), c.Dialog ? 1u : 0u);
    // The automatic check says nothing while it runs; the summary comes with the dialog.
    EXPECT_EQ(Ui.StatusTexts().size(), statuses + (c.Dialog ? 1 : 0));
    // The results stay for the views and the steps; the grid is gone.
    EXPECT_TRUE(gDeepDive.HasPassIndex());
    EXPECT_EQ(gDeepDive.HasDiveList(), c.Dip);
    EXPECT_FALSE(gDeepDive.HasSortedList());
    EXPECT_EQ(gDeepDive.ShowDives, 1);
  }
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(DiveCheck, AskedForTheCheckSaysSoAndShowsTheOutcomeEvenWithoutDives) {
  TReliefRaster r = CheckRelief(false);
  r.DipLine = -1;
  Open(r);
  Dlgs.Answers = {IDCANCEL};
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  ASSERT_EQ(Dlgs.Shown.size(), 1u);
  EXPECT_EQ(Dlgs.Shown[0].TotalDives, 0);
  EXPECT_EQ(Dlgs.Shown[0].LineStep, 16000);
  const std::vector<std::string> statuses = Ui.StatusTexts();
  ASSERT_GE(statuses.size(), 2u);
  EXPECT_EQ(statuses[statuses.size() - 2], "Checking deep dives, please wait...");
  EXPECT_EQ(statuses.back(), "Dives deeper than 1.0 mm: 0. Step: 1.000 mm.");
}

TEST_F(DiveCheck, TheSummaryCountsTheDiveUnderItsKindWithTheDeepestLine) {
  Open(CheckRelief(false));
  Dlgs.Answers = {IDCANCEL};
  EXPECT_EQ(CheckDeepDives(true, false, true), 1);
  ASSERT_EQ(Dlgs.Shown.size(), 1u);
  const TDiveSummary& s = Dlgs.Shown[0];
  EXPECT_EQ(s.LinePassDives, 1);
  EXPECT_EQ(s.SingleLineDives, 0);
  EXPECT_EQ(s.LinkDives, 0);
  EXPECT_EQ(s.TotalDives, 1);
  EXPECT_EQ(s.ZLimit, 16000);
  EXPECT_EQ(s.MaxDepth, 24000);
  EXPECT_EQ(s.XYFeed, 1500);
  EXPECT_EQ(s.MaxDepthLine, DeepestLine());
  EXPECT_EQ(Ui.StatusText(), "Dives deeper than 1.0 mm: 1. Maximal depth: 1.500 mm, line " +
                                 std::to_string(s.MaxDepthLine + 1) + ". Step: 1.000 mm.");
}

TEST_F(DiveCheck, RecalculateRunsAgainWithTheNewLimitAndShowMakesTheDeepestLineCurrent) {
  Open(CheckRelief(false));
  Dlgs.Answers = {ZLR_RECALCULATE, ZLR_SHOW};
  Dlgs.BeforeAnswer = [](int answer) {
    if (answer == ZLR_RECALCULATE) XOptions.MillZLimMkm = 1200;
  };
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  ASSERT_EQ(Dlgs.Shown.size(), 2u);
  EXPECT_EQ(Dlgs.Shown[0].ZLimit, 16000);
  EXPECT_EQ(Dlgs.Shown[1].ZLimit, 19200);
  EXPECT_EQ(Dlgs.Shown[1].TotalDives, 1);
  const int line = Dlgs.Shown[1].MaxDepthLine;
  EXPECT_EQ(gToolpath.CurLine, line);

  // A limit beyond the dip finds nothing.
  Dlgs.Shown.clear();
  Dlgs.Answers = {ZLR_RECALCULATE, IDCANCEL};
  Dlgs.BeforeAnswer = [](int answer) {
    if (answer == ZLR_RECALCULATE) XOptions.MillZLimMkm = 2000;
  };
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  ASSERT_EQ(Dlgs.Shown.size(), 2u);
  EXPECT_EQ(Dlgs.Shown[1].TotalDives, 0);
  EXPECT_FALSE(gDeepDive.HasDiveList());
}

TEST_F(DiveCheck, FixWritesTheCorrectedProgramOpensItAndShowsWhatRemains) {
  Open(CheckRelief(true));
  XOptions.IsZLimFixXLines = 1;
  Dlgs.Answers = {IDOK, IDCANCEL};
  EXPECT_EQ(CheckDeepDives(true, false, true), 1);
  ASSERT_EQ(Dlgs.Shown.size(), 2u);
  EXPECT_EQ(Dlgs.Shown[0].SingleLineDives, 1);
  EXPECT_EQ(Dlgs.Files[0], Source);
  // The second dialog is of the program Fix wrote, which is now the toolpath.
  EXPECT_EQ(Dlgs.Files[1], Output);
  EXPECT_EQ(gToolpath.FilePath, Output);
  EXPECT_TRUE(std::filesystem::exists(Source));
  EXPECT_EQ(Dlgs.Shown[1].SingleLineDives, 0);
  EXPECT_TRUE(Ui.Shown().empty());
}

// The folder of the program went while it was open: the corrected program has nowhere to go,
// and the error names it with the system's reason.
TEST_F(DiveCheck, AFixThatCannotBeWrittenNamesTheFileAndWhy) {
  const std::string folder = HomeFile("gone");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  OpenProgram(ReliefRasterText(CheckRelief(true)), "gone/relief.tap");
  ASSERT_EQ(unlink(Source.c_str()), 0);
  ASSERT_EQ(rmdir(folder.c_str()), 0);
  XOptions.IsZLimFixXLines = 1;
  Dlgs.Answers = {IDOK};
  Ui.Answer(IDOK);
  CheckDeepDives(true, false, true);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  const std::string text = Ui.Shown()[0].Text;
  const std::string reason =
      "\n\nThe file \"" + Output + "\" cannot be written: No such file or directory.";
  EXPECT_EQ(text.rfind("Deep diving check calculating error, code M_8\n", 0), 0u) << text;
  ASSERT_GE(text.size(), reason.size());
  EXPECT_EQ(text.substr(text.size() - reason.size()), reason);
  EXPECT_EQ(gToolpath.FilePath, Source);
}

TEST_F(DiveCheck, AFixWithAScanGridLoadedLaysTheScannedSurfaceUnderTheCorrectedProgram) {
  Open(CheckRelief(true));
  TScanSurfaceServices surface;
  TInstalledSeam<IScanSurfaceServices> surfaceInstalled{gScanSurfaceServices, &surface};
  TGridModeDataServices modeData;
  TInstalledSeam<IModeDataServices> modeInstalled{gModeDataServices, &modeData};
  // A plane rising 40 µm per mm along X and 25 µm per mm along Y under the whole relief,
  // scanned and loaded, its correction not shown.
  TTestScanGrid grid(0, 0, 11, 66, 2000);
  grid.Fill([](int c, int r) { return 2000 + 80 * c + 50 * r; });
  XOptions.IsMillScanGridOn = 0;
  XOptions.IsZLimFixXLines = 1;
  Dlgs.Answers = {IDOK, IDCANCEL};
  EXPECT_EQ(CheckDeepDives(false, false, false), 1);
  ASSERT_EQ(Dlgs.Shown.size(), 2u);
  EXPECT_EQ(gToolpath.FilePath, Output);
  EXPECT_TRUE(Ui.Shown().empty());
  // The corrected program runs over the surface: the grid is open again and its correction on.
  EXPECT_TRUE(gScanGrid.IsOpen());
  EXPECT_EQ(XOptions.IsMillScanGridOn, 1);
  ASSERT_FALSE(gToolpath.IsPrimaryListActive());
  // Every move starts where the sum of the corrections before it equals the plane under its
  // start, up to the one height the corrections count from.
  const double zStepMkm = GetAxisStepLen(2) / 16.0;
  int32_t surf = 0;
  int moves = 0;
  double base = 0;
  for (int i = 0; i < gToolpath.SurfCmds.Count(); ++i) {
    const TVecCmd& c = *gToolpath.SurfCmds.GetItem(i);
    if (c.IsSpecial()) continue;
    const double plane = 2000 + 40.0 * c.X / 1000 + 25.0 * c.Y / 1000;
    const double at = surf * zStepMkm - plane;
    if (moves++ == 0) base = at;
    EXPECT_NEAR(at, base, zStepMkm + 1) << "at " << c.X << ", " << c.Y;
    surf += c.ZCorr;
  }
  EXPECT_GT(moves, 1000);
  XOptions.IsMillScanGridOn = 0;
  gScanGrid.Close(false);
}

}  // namespace
