// The scan-grid file: its layout as written, and opening it again with the toolpath it was
// made for, or refusing it with the reason when the file or the job no longer fits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/gcode_programs.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/test_scan_grid.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/model/toolpath.h"

namespace {

// A 20 x 10 mm rectangle milled at Z -1 mm.
constexpr const char* kProgram = "G0 X0 Y0\nG1 Z-1\nG1 X20\nY10\nX0\nY0\nG0 Z5\n";

// Makes a valid grid file for a small toolpath, spoils the file, the options or the toolpath, and
// checks whether the grid opens and what the user is told. SetUp writes and reads the toolpath;
// MakeGrid needs it loaded and leaves a closed grid whose path is GridPath. Tests then open it
// with OpenSgFile or by reading the toolpath again. Answers to message boxes are queued in Ui
// before the call that shows them. The grid, the toolpath and the options are globals shared with
// the code under test.
class ScanGridOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XOptions.Mode = MD_MILL;
    ToolpathPath = Home.File("part.tap");
    ASSERT_TRUE(WriteText(ToolpathPath, kProgram));
    ReadToolpath();
  }
  void TearDown() override {
    // The grid and the toolpath outlive the fixture, so both are cleared for the next test; false
    // keeps the grid's file.
    gScanGrid.Close(false);
    gToolpath.Reset(true, false);
  }
  // Reading the toolpath also tries to open the grid at gScanGrid.Path, so it can show message
  // boxes. The result is 0 when the toolpath was read, even if its grid was refused.
  int ReadToolpath() {
    return gToolpath.Read(OpenGCodeSource(ToolpathPath), ToolpathPath, false, false, 0, -1);
  }
  // Writes the grid file over the toolpath, 2 mm apart, its heights by z; the grid is closed
  // after, and its path is the data folder's file.
  void MakeGrid(int32_t (*z)(int, int)) {
    {
      // 11 x 6 points 2 mm apart span 10 x 2 = 20 mm by 5 x 2 = 10 mm, just the rectangle of the
      // program.
      TTestScanGrid grid(0, 0, 11, 6, 2000);
      grid.Fill(z);
      // The copy is taken while the test grid still lives. A failed ASSERT leaves this helper but
      // not the test that called it.
      ASSERT_TRUE(CopyFile(gScanGrid.Path, GridPath()));
    }
    gScanGrid.Path = GridPath();
  }
  std::string GridPath() const { return Home.File("imgg122a1.kwv"); }
  std::string GridBytes() const { return ReadText(GridPath()); }
  void PutGridBytes(const std::string& bytes) { ASSERT_TRUE(WriteText(GridPath(), bytes)); }
  // Changes one int32 of the header.
  void Patch(size_t offset, int32_t value) {
    std::string b = GridBytes();
    // The copy is not bounds-checked: the file must hold at least offset + 4 bytes.
    std::memcpy(b.data() + offset, &value, 4);
    PutGridBytes(b);
  }
  static bool CopyFile(const std::string& from, const std::string& to) {
    return WriteText(to, ReadText(from));
  }

  TOptionsGuard Options;
  TTempHome Home;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  std::string ToolpathPath;
};

// Columns and rows weigh differently, so swapped indices show: (5, 2) gives 1017 but (2, 5) gives
// 1011. Over the grid the heights run from 1000 to 1035.
int32_t Plane(int c, int r) { return 1000 + 3 * c + r; }

TEST_F(ScanGridOpenTest, TheFileHoldsTheGridAsLaidOut) {
  MakeGrid(Plane);
  const std::string b = GridBytes();
  // A 428-byte header, then a 4-byte entry for each of the 6 rows, then 16 bytes a point: 428 + 24
  // + 1056 = 1508.
  ASSERT_EQ(b.size(), (11u * 16 + 4) * 6 + 428);
  auto word = [&](size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + offset, 4);
    return v;
  };
  EXPECT_EQ(word(0), 288);
  EXPECT_EQ(word(4), 2) << "milling";
  // The path is stored with a closing zero, where this string ends.
  EXPECT_EQ(std::string(b.data() + 8), ToolpathPath);
  EXPECT_EQ(word(284), 11);
  EXPECT_EQ(word(288), 6);
  EXPECT_EQ(word(312), 11 * 6) << "points to scan";
  EXPECT_EQ(word(320), 11 * 6) << "all scanned";
  EXPECT_EQ(word(332), 1000);
  EXPECT_EQ(word(336), 1000 + 30 + 5);
  EXPECT_EQ(word(340), gToolpath.LineCount);
  // The first point of the second row: its state and height.
  const size_t p = 428 + 6 * 4 + 11 * 16;
  EXPECT_EQ(word(p), SGP_SCAN_END);
  EXPECT_EQ(word(p + 12), Plane(0, 1));
}

TEST_F(ScanGridOpenTest, TheToolpathOpensItsGridSilentlyAndFollowsTheSurface) {
  MakeGrid(Plane);
  ASSERT_EQ(ReadToolpath(), 0);
  EXPECT_TRUE(gScanGrid.IsOpen());
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_FALSE(gToolpath.IsPrimaryListActive()) << "the corrected commands are in use";
  // 10000 / 2000 = 5 and 4000 / 2000 = 2, so the position falls on a grid point and its height
  // comes back exactly, 1017.
  EXPECT_EQ(gScanGrid.GetZ(-1, 10000, 4000, 0), Plane(5, 2));
}

TEST_F(ScanGridOpenTest, RefusalsTellTheReason) {
  MakeGrid(Plane);
  const std::string good = GridBytes();
  // A row count of -11 would make the size 180 x -11 + 428 = -1552. The version case leaves the
  // length right, so it gets past the size check to its own message.
  const struct {
    const char* What;
    std::function<void()> Spoil;
    std::string Text;
  } cases[] = {
      {"one byte more", [&] { PutGridBytes(good + "x"); },
       "Can't open surface profile:\n\nSurface profile file size is wrong"},
      {"one byte less", [&] { PutGridBytes(good.substr(0, good.size() - 1)); },
       "Can't open surface profile:\n\nSurface profile file size is wrong"},
      {"shorter than its header", [&] { PutGridBytes(good.substr(0, 100)); },
       "Can't open surface profile:\n\nSurface profile file size is wrong"},
      {"counts past any file", [&] { Patch(284, 0x7FFFFFFF); },
       "Can't open surface profile:\n\nSurface profile file size is wrong"},
      {"a negative count", [&] { Patch(288, -11); },
       "Can't open surface profile:\n\nSurface profile file size is wrong"},
      {"version 287", [&] { Patch(0, 287); },
       "Can't open surface profile:\n\nWrong version of workpiece surface scan data file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Patch edits the file as it stands, so the good bytes go back first. After the 100-byte case
    // its offset 284 would lie past the end of the data.
    PutGridBytes(good);
    c.Spoil();
    Ui.Answer(IDOK);
    EXPECT_EQ(OpenSgFile(0, 0), 0);
    EXPECT_FALSE(gScanGrid.IsOpen());
    ASSERT_FALSE(Ui.Shown().empty());
    EXPECT_EQ(Ui.Shown().back().Text, c.Text);
    EXPECT_EQ(Ui.Shown().back().Caption, "Error");
  }
}

TEST_F(ScanGridOpenTest, AChangedModeAsksToDeleteTheGrid) {
  MakeGrid(Plane);
  const std::string before = GridBytes();
  XOptions.IsLaserEngrave = 1;
  // The question about deleting comes first and the error after it, so the answers are queued in
  // that order.
  Ui.Answer(IDNO);
  Ui.Answer(IDOK);
  EXPECT_EQ(OpenSgFile(0, 0), 0);
  auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Text, "Delete surface scan profile?");
  EXPECT_EQ(shown[0].Caption, "Warning");
  EXPECT_EQ(shown[1].Text,
            "Can't open surface profile:\n\nEngrave working mode was changed for this scan "
            "profile.\nScan profile will be deleted.");
  EXPECT_EQ(GridBytes(), before) << "No keeps the file as it was";
  Ui.Answer(IDYES);
  Ui.Answer(IDOK);
  EXPECT_EQ(OpenSgFile(0, 0), 0);
  EXPECT_EQ(std::fopen(GridPath().c_str(), "rb"), nullptr) << "Yes deletes it";
}

TEST_F(ScanGridOpenTest, ChangedMachineStepsRefuseTheGrid) {
  MakeGrid(Plane);
  // Raises the low four bits by one, wrapping from 15 to 0, and leaves the higher bits alone.
  XOptions.HStep = (XOptions.HStep & ~0xF) | ((XOptions.HStep + 1) & 0xF);
  Ui.Answer(IDNO);
  Ui.Answer(IDOK);
  EXPECT_EQ(OpenSgFile(0, 0), 0);
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text,
            "Can't open surface profile:\n\nMachine step values have changed. Workpiece surface "
            "doesn't fit to toolpath. Need to scan workpiece again.");
}

TEST_F(ScanGridOpenTest, AChangedToolpathRefusesTheGrid) {
  MakeGrid(Plane);
  ASSERT_TRUE(WriteText(ToolpathPath, std::string(kProgram) + "G0 X30\n"));
  // Queued before ReadToolpath, since reading the toolpath is what brings up the question and the
  // error.
  Ui.Answer(IDNO);
  Ui.Answer(IDOK);
  EXPECT_EQ(ReadToolpath(), 0);
  EXPECT_FALSE(gScanGrid.IsOpen());
  ASSERT_EQ(Ui.Shown().size(), 2u);
  EXPECT_EQ(Ui.Shown()[1].Text,
            "Can't open surface profile:\n\nToolpath file was changed. Workpiece surface doesn't "
            "fit to toolpath. Need to scan workpiece again.");
}

TEST_F(ScanGridOpenTest, AnotherToolpathPathIsPassedOverUnlessApplied) {
  MakeGrid(Plane);
  // In little-endian order the four bytes are X, X and two zeros, so the stored path ends after
  // "XX".
  Patch(8, 0x5858);  // "XX"
  EXPECT_EQ(OpenSgFile(0, 0), 0);
  EXPECT_TRUE(Ui.Shown().empty()) << "silently";
  // The first argument set to 1 applies the grid in spite of the other path.
  EXPECT_EQ(OpenSgFile(1, 0), 1);
  EXPECT_TRUE(gScanGrid.IsOpen());
}

TEST_F(ScanGridOpenTest, UnscannedPointsOpenWithAWarning) {
  // One point of the 66 has no height; that gives a warning, but the grid still opens.
  MakeGrid([](int c, int r) { return c == 3 && r == 0 ? SG_NO_Z : Plane(c, r); });
  Ui.Answer(IDOK);
  EXPECT_EQ(OpenSgFile(0, 0), 1);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "Not all points are scanned. Check if scanned area is not out of workpiece and scan "
            "again.");
  EXPECT_EQ(Ui.Shown()[0].Caption, "Warning");
}

TEST_F(ScanGridOpenTest, QuietOpeningOnlyLogs) {
  MakeGrid(Plane);
  // The same damage as the version case above, which shows an error when the second argument is 0.
  Patch(0, 287);
  EXPECT_EQ(OpenSgFile(0, 1), 0);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ScanGridOpenTest, AGridWithoutRowsDoesNotOpen) {
  MakeGrid(Plane);
  std::string b = GridBytes();
  // Marks the six entries of the row table as absent. The length and the header stay right, so the
  // file is not refused for its size.
  for (int r = 0; r < 6; ++r) {
    const int32_t none = SG_ROW_NONE;
    std::memcpy(b.data() + 428 + 4 * r, &none, 4);
  }
  PutGridBytes(b);
  EXPECT_EQ(OpenSgFile(0, 0), 0);
  EXPECT_FALSE(gScanGrid.IsOpen());
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(ScanGridOpenTest, DamagedRowsAndPointsNeitherCrashNorReadPastTheFile) {
  MakeGrid(Plane);
  const std::string good = GridBytes();
  // A fixed seed makes the same damage in every run, so the round number in a failure is enough to
  // find it again.
  TLcg rnd(4);
  // Whatever a damaged grid makes the correction say goes to the quiet default.
  SetUiServices(nullptr);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::string b = good;
    // Random rows, points and grid values; the header's identity stays, so the grid is used.
    for (size_t i = 428; i < b.size(); ++i)
      if (rnd.Below(3) == 0) b[i] = static_cast<char>(rnd.Next());
    // The steps can come out zero or negative, which a division or an index must survive. The
    // counts at 284 and 288 are left alone, or the size check would turn the file away.
    const int32_t words[] = {static_cast<int32_t>(rnd.Next()) - (1 << 23), rnd.Range(-3, 3),
                             static_cast<int32_t>(rnd.Next() << 8), rnd.Range(-2, 8)};
    std::memcpy(b.data() + 280, &words[0], 4);  // grid step
    std::memcpy(b.data() + 292, &words[1], 4);  // step X in motor steps
    std::memcpy(b.data() + 296, &words[2], 4);  // step Y
    std::memcpy(b.data() + 300, &words[3], 4);  // first row pair
    PutGridBytes(b);
    // Either result is accepted; what counts is that a grid that does open can be asked for
    // heights.
    if (OpenSgFile(1, 1)) {
      // The positions reach beyond the 20000 x 10000 grid on all sides, and every second call
      // passes SGZ_NO_RANGE.
      for (int k = 0; k < 200; ++k)
        gScanGrid.GetZ(-1, rnd.Range(-30000, 30000), rnd.Range(-30000, 30000),
                       k % 2 ? SGZ_NO_RANGE : 0);
    }
    // Closed before the next round writes new bytes over the same file.
    gScanGrid.Close(false);
  }
  SetUiServices(&Ui);
}

TEST_F(ScanGridOpenTest, AnOpenGridIsLockedAgainstAnotherWriter) {
  MakeGrid(Plane);
  ASSERT_EQ(OpenSgFile(0, 0), 1);
  // The second open comes from the same process and is still refused.
  EXPECT_EQ(TScanGrid::OpenLocked(GridPath(), false), -1);
  gScanGrid.Close(false);
  const int fd = TScanGrid::OpenLocked(GridPath(), false);
  EXPECT_GE(fd, 0);
  // OpenLocked hands over an open descriptor, which the caller must close.
  if (fd >= 0) close(fd);
}

}  // namespace
