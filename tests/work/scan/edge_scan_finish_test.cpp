// The end of an edge scan on the user-interface thread: the controller's error code, the full
// record, a region too small, the cleaning and the save, and the question that ends the mode.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "trace/escan/escan_record.h"
#include "work/icont/fake_icont_frame.h"
#include "work/scan/edge_scan.h"

namespace {

// Runs ProcessFinishEScan on a scan record made by hand and checks the messages, the file dialogs,
// the status text and whether the scan mode goes on, which shows in gEScan: null once the mode has
// ended. Scan belongs to the fixture, so the destructor clears the pointer before the record goes.
// Message boxes and file names are answered through Ui, the save question through Frame. A finish
// may clear gEScan, so the tests that loop over cases set it again on each pass.
class EdgeScanFinishTest : public ::testing::Test {
 protected:
  EdgeScanFinishTest() {
    gWorkThread.Reset();
    // The saved contour stays a file: the workpiece border is the window test's.
    XOptions.IsSetIContAsWorkpiece = 0;
    InitEScan(Scan, 1600, 1600, XOptions);  // scan steps of 100: 160 a millimetre
    gEScan = &Scan;
  }
  ~EdgeScanFinishTest() override {
    gEScan = nullptr;
    gWorkThread.Reset();
  }
  // A square of side steps, 10 records a side, their circles taken in as the monitor does.
  void Square(int side) {
    int k = 0;
    for (int c = 0; c < 4; ++c)
      for (int i = 0; i < 10; ++i, ++k) {
        // Ten steps from 0 to nine tenths of the side: with a side of 3200 the records lie 320
        // steps, or 2 mm, apart. The corner itself is left to the next side as its first record,
        // so no point occurs twice.
        const int t = side * i / 10;
        const Txy p = c == 0 ? Txy{t, 0} : c == 1 ? Txy{side, t} : c == 2 ? Txy{side - t, side} : Txy{0, side - t};
        Scan.Points[static_cast<size_t>(k)].pt = p;
        Scan.Points[static_cast<size_t>(k)].ptc = p;
        Scan.Points[static_cast<size_t>(k)].rc = 10;
      }
    Scan.NPoints = Scan.NArCirc = k;
    // The bounds reach past the points by the circle radius of 10, so a side of 3200 gives a
    // region of 3220 steps each way.
    Scan.Rect = {-10, -10, side + 10, side + 10};
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& s : Ui.Shown()) t.push_back(s.Caption + ": " + s.Text);
    return t;
  }
  TOptionsGuard Options;
  TTempHome Home;
  TScriptedUi Ui;
  TFakeIContFrame Frame;
  TEScan Scan;
};

TEST_F(EdgeScanFinishTest, TheControllersBreakIsToldAndOnlyTheQuestionRemains) {
  Square(3200);
  // The square is a contour that could be cleaned and saved, so the absence of a file dialog below
  // is due to the error code alone.
  gWorkThread.Results.EspCode = 4;
  Ui.Answer(IDOK);
  Ui.Answer(IDYES);
  ProcessFinishEScan(EXIT_STOP);
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "Error: Workpiece contour scan error, code 04\n(next scan circle not found)",
                         "Warning: Exit workpiece edge contour scan mode?"}));
  EXPECT_TRUE(Ui.FileDialogs().empty());
  // The code is used up by the message, so a later finish does not report it again.
  EXPECT_EQ(gWorkThread.Results.EspCode, 0);
  EXPECT_EQ(gEScan, nullptr);
}

TEST_F(EdgeScanFinishTest, ErrorCodesNameTheirReason) {
  // Codes 1 and 9 have no reason of their own and fall back to the unknown error; the number is
  // padded to two digits.
  const struct {
    int Code;
    const char* Text;
  } cases[] = {{1, "code 01\n(Unknown error)"},          {2, "code 02\n(scan count array overflow)"},
               {3, "code 03\n(motor X,Y step is zero)"}, {5, "code 05\n(scan circle buffer overflow)"},
               {6, "code 06\n(angle step is out of range)"}, {9, "code 09\n(Unknown error)"}};
  for (const auto& c : cases) {
    TScriptedUi ui;
    gEScan = &Scan;
    // With two records or fewer the mode ends without the exit question, which leaves the error as
    // the single message of each pass.
    Scan.NArCirc = 1;
    gWorkThread.Results.EspCode = c.Code;
    ui.Answer(IDOK);
    ProcessFinishEScan(EXIT_DONE);
    ASSERT_EQ(ui.Shown().size(), 1u) << c.Code;
    EXPECT_EQ(ui.Shown()[0].Text, std::string("Workpiece contour scan error, ") + c.Text);
  }
}

TEST_F(EdgeScanFinishTest, AFullRecordIsToldWithItsCountUnlessStopped) {
  for (int exitCode : {EXIT_DONE, EXIT_STOP}) {
    TScriptedUi ui;
    gEScan = &Scan;
    Scan.NArCirc = ESCAN_MAX_POINTS;
    Scan.IsArCircOverflow = 1;
    // Answers are taken in turn, so an IDOK queued for a stopped scan, where the overflow is not
    // told, would go to the exit question in place of the No.
    if (exitCode == EXIT_DONE) ui.Answer(IDOK);
    ui.Answer(IDNO);
    ProcessFinishEScan(exitCode);
    std::vector<std::string> texts;
    for (const auto& s : ui.Shown()) texts.push_back(s.Text);
    std::vector<std::string> want{"Exit workpiece edge contour scan mode?"};
    if (exitCode == EXIT_DONE) want.insert(want.begin(), "Scan buffer overflow, number of elements: 58254");
    EXPECT_EQ(texts, want) << exitCode;
    EXPECT_EQ(gEScan, &Scan) << "No keeps the mode";
  }
}

TEST_F(EdgeScanFinishTest, TwoRecordsOrFewerEndTheModeWithoutAQuestion) {
  // Two is the highest count that ends the mode silently; no answer is queued because no dialog
  // may open.
  Scan.NArCirc = 2;
  ProcessFinishEScan(EXIT_DONE);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_EQ(gEScan, nullptr);
}

TEST_F(EdgeScanFinishTest, ARegionUnderTheCircleAndFourMillimetresBothWaysIsTooSmall) {
  // The default radius 1.6 mm: both sides under 7.2 mm (1152 steps).
  const struct {
    // The limit is twice the radius plus 4 mm: 2 × 1.6 + 4 = 7.2 mm, and at 160 steps a millimetre
    // 1152. One side that reaches it is enough, so 1151 by 1152 passes.
    int Width, Height;
    bool Small;
  } cases[] = {{1151, 1151, true}, {1151, 1152, false}, {1152, 1151, false}};
  for (const auto& c : cases) {
    TScriptedUi ui;
    gEScan = &Scan;
    Square(1000);
    // Set after Square, which writes bounds of its own. The points stay those of the 1000-step
    // square, so the cases differ only in the region's size.
    Scan.Rect = {0, 0, c.Width, c.Height};
    if (c.Small) {
      ui.Answer(IDOK);
      ui.Answer(IDNO);
    }  // else large enough: the contour is cleaned and offered, and the offer cancelled
    ProcessFinishEScan(EXIT_DONE);
    // The list may be empty for a region that is large enough, so this is checked before the first
    // message is read.
    const bool told = !ui.Shown().empty() &&
                      ui.Shown()[0].Text == "Region width or height is too small to find contour";
    EXPECT_EQ(told, c.Small) << c.Width << " x " << c.Height;
  }
}

TEST_F(EdgeScanFinishTest, ACleanedContourIsOfferedAndTheEndIsInTheStatusBar) {
  Square(3200);
  // In milliseconds: 3723 s is 3600 + 120 + 3, shown as 01 : 02 : 03.
  Scan.WorkTime = 3723000;
  const std::string file = Home.Path + "/edge.eps";
  Frame.Answers = {IDYES};
  Ui.ChooseFile(file);
  ProcessFinishEScan(EXIT_DONE);
  EXPECT_EQ(Ui.StatusTexts().front(),
            "End of workpiece edge scan. Contour points: 40. Scan time: 01 : 02 : 03");
  // The square's 40 records are all distinct, and the cleaning keeps every one.
  EXPECT_EQ(Scan.NOrder, 40);
  ASSERT_EQ(Ui.FileDialogs().size(), 1u);
  EXPECT_EQ(Frame.Dialogs, (std::vector<std::pair<bool, bool>>{{true, false}}));
  EXPECT_EQ(gEScan, nullptr) << "saved: the mode ends";
  EXPECT_EQ(Frame.Zooms, std::vector<bool>{false});
}

TEST_F(EdgeScanFinishTest, TheSaveQuestionDecidesWhetherTheModeEnds) {
  const struct {
    const char* What;
    std::vector<int> Answers;
    std::vector<std::string> Files;
    bool Ends;
  } cases[] = {
      {"Cancel keeps the mode", {}, {}, false},
      {"No ends it unsaved", {IDNO}, {}, true},
      {"a cancelled file dialog asks again", {IDYES, IDYES}, {"", "edge.dxf"}, true},
  };
  for (const auto& c : cases) {
    TScriptedUi ui;
    TFakeIContFrame frame;
    gEScan = &Scan;
    // The contour ordered in the previous pass is dropped, so each case is cleaned from its
    // records anew.
    Scan.Order.clear();
    Square(3200);
    frame.Answers.assign(c.Answers.begin(), c.Answers.end());
    // An empty name stands for a cancelled file dialog and is passed on bare, as the folder in
    // front would turn it into a path.
    for (const std::string& f : c.Files) ui.ChooseFile(f.empty() ? f : Home.Path + "/" + f);
    ProcessFinishEScan(EXIT_DONE);
    EXPECT_EQ(gEScan == nullptr, c.Ends) << c.What;
    // The question comes once even with no answer queued, which counts as Cancel. One No also
    // makes one, and two Yes answers make two, because the cancelled file dialog brings the
    // question back.
    EXPECT_EQ(frame.Dialogs.size(), std::max<size_t>(c.Answers.size(), 1)) << c.What;
    EXPECT_EQ(ui.FileDialogs().size(), c.Files.size()) << c.What;
    EXPECT_TRUE(ui.Shown().empty()) << c.What;
  }
}

TEST_F(EdgeScanFinishTest, AFailedCleaningIsToldWithItsCode) {
  // Only the points are moved together below; the bounds keep the square's 3220 steps, so the
  // region passes the size check and the cleaning itself is what fails.
  Square(3200);
  // Every record on one point: two are left after the repeated ones.
  for (int k = 0; k < Scan.NArCirc; ++k) Scan.Points[static_cast<size_t>(k)].pt = {5, 5};
  Ui.Answer(IDOK);
  Ui.Answer(IDNO);
  ProcessFinishEScan(EXIT_DONE);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Error: Error occured when find contour (code 2)",
                                               "Warning: Exit workpiece edge contour scan mode?"}));
}

}  // namespace
