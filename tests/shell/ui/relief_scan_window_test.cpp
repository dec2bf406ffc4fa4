// A relief scan in the main frame, run on the simulated controller over the port's
// pseudo-terminal: relief scanning with the laser sensor on and an X motor step of 100, Start,
// "Create releif" with 5 x 3 mm at 0.5 mm and the new relief's file named; the controller gets
// per row a scan of ten cells and a move of one row, the last scan followed by the stop, and
// answers from a dome with one missing reading. The relief's own file then holds the raw scan
// with that cell void, the working copy the filtered heights with it filled, and F6 switches
// between them. An answer the program refuses stores nothing of its row, and the scan goes on.
// The wire exchange of the scan is kept as a transcript.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/setup/setup_state.h"
#include "common/ui/lst_edit.h"
#include "common/units/step_units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/wire/mx_codes.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/idle_hook.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "sim/sim_work_controller.h"
#include "sim/wire_transcript.h"
#include "support/com_port_file.h"
#include "support/golden_file.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "support/ui/bar_watch.h"
#include "support/ui/modal_answerer.h"
#include "support/ui/run_loop.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_header.h"
#include "surface/relief_plan/scan_planner.h"
#include "views/readouts/relief_readouts.h"
#include "views/ui/info_bar.h"
#include "work/exec/work_exec.h"

namespace {

constexpr int kReliefScanPort = 9;
constexpr int32_t kDomeColumns = 11, kDomeRows = 7;
constexpr int32_t kMissingCol = 4, kMissingRow = 3;

// The raw readings of the dome: all below 0, highest in the middle, none at one cell inside.
int16_t DomeReading(int32_t c, int32_t r) {
  if (c == kMissingCol && r == kMissingRow) return 32767;
  const int32_t d2 = (c - 5) * (c - 5) + (r - 3) * (r - 3);
  return static_cast<int16_t>(-(128 + 8 * d2));
}

bool IsReliefTaskBusy() {
  TWorkThread& w = gWorkThread;
  std::lock_guard lock(w.WorkLock);
  return w.Flags.WorkRunning || w.Flags.StartPending || w.Flags.IsFinished;
}

// The heights a relief file holds.
std::vector<int16_t> FileHeights(const std::string& path, int32_t columns, int32_t rows) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> heights;
  const size_t need = RELIEF_HEADER_SIZE + static_cast<size_t>(columns) * rows * 2;
  if (bytes.size() < need) return heights;
  heights.resize(static_cast<size_t>(columns) * rows);
  std::memcpy(heights.data(), bytes.data() + RELIEF_HEADER_SIZE, heights.size() * 2);
  return heights;
}

std::vector<int16_t> WorkingHeights() {
  return std::vector<int16_t>(gRelief.Heights, gRelief.Heights + gRelief.CellCount());
}

// "Create releif" filled in as the operator types it, then OK.
void CreateDome(QWidget* dialog) {
  ASSERT_EQ(dialog->objectName(), "968");
  const auto type = [dialog](int id, const char* text) {
    auto* edit = dialog->findChild<CLstEdit*>(QString::number(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(text);
  };
  type(1282, "0.5");
  type(1280, "5");
  type(1281, "3");
  auto* ok = dialog->findChild<QAbstractButton*>("1");
  ASSERT_NE(ok, nullptr);
  ok->click();
}

class ReliefScanWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gWorkThread.Reset();
    ResetWorkExec();
    InitMxUsb();
    PointComPort(kReliefScanPort, Sim.PortPath());
    Sim.With([](TSimModel& m) {
      m.TextCount = 3;
      m.TextBlock = {'M', '3', '2'};
      m.HubState = HS_READY;
      m.State.X = 5000;
      m.State.Y = 3000;
      m.State.Z = -200;
    });
    Sim.StartMachine();
    Sim.WithWork([](TSimWorkModel& w) { w.ReliefSurface = DomeReading; });
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    // The document's working layouts are kept in the home's data folder.
    gRecentDocs.WorkLayoutPattern = Home.File("doc%02d_122a1.kwv");
    Frame->Menus().Action(ID_MODE_RELIEF_SCAN)->trigger();
    ASSERT_EQ(XOptions.Mode, MD_SURF);
    XOptions.BoardIC = 1;
    XOptions.IsLaserScan = 1;
    XOptions.StepX = 100;
    XOptions.StepY = 100;
    XOptions.HStep = 0;
    XOptions.IsLogFile = 0;
    XOptions.MxPort = kReliefScanPort;
    XOptions.ScanOpt.MaskImgName.clear();
    // A controller of that board, set up as the options are.
    Sim.With([](TSimModel& m) {
      m.SetBoard(1, XOptions.DriveIC);
      TSetupState s;
      LoadSetupFromOptions(s, XOptions);
      m.SetSetup(s);
    });
    Frame->show();
    Frame->OnIdleStep();
    Idle = std::make_unique<CIdleHook>([this] { Frame->OnIdleStep(); });
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    RunEvents(std::chrono::seconds(10));
    JoinWorkThread();
    Idle.reset();
    Frame.reset();
    gRecentDocs = TRecentDocs{};
    gRelief.CloseFile(true);
    gRelief.Reset();
    gReliefPlanner.Forget();
    gReliefPlanner.SetWorkBudget(0);
    gWorkThread.Reset();
    ResetWorkExec();
    ResetRsLayer();
  }

  bool RunEvents(std::chrono::milliseconds limit) {
    return RunLoopThenUntil([] { return !IsReliefTaskBusy(); }, limit);
  }

  // Start (F9) with "Create releif" answered and the new relief named; the task run to its end.
  void StartScan(TScriptedUi& ui) {
    ASSERT_EQ(GetAxisStepLen(0), 100);
    ui.ChooseFile(Home.File("dome.kws"));
    {
      TModalAnswerer create([](QWidget* dialog) { CreateDome(dialog); });
      Frame->OnCommand(ID_WORK_START);
    }
    ASSERT_TRUE(RunEvents(std::chrono::seconds(60))) << "the scan did not end";
    JoinWorkThread();
    ASSERT_TRUE(Sim.WaitIdle());
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
  std::unique_ptr<CIdleHook> Idle;
};

TEST_F(ReliefScanWindow, ANewReliefIsScannedRowByRowAndFilteredAtTheEnd) {
  TScriptedUi ui;
  ASSERT_NO_FATAL_FAILURE(StartScan(ui));

  // The scan, then the way back to where it began.
  const TSimWorkModel machine = Sim.WorkSnapshot();
  ASSERT_EQ(machine.RunKinds(), (std::vector<int>{MCMD_SURF, MCMD_MOVEPOS}));
  EXPECT_EQ(machine.Runs[0].End.Err, OE_END);
  std::vector<uint8_t> acts;
  for (const TSimAction& a : machine.Runs[0].Actions) {
    if (a.Act == ACT_NULL) continue;
    acts.push_back(a.Act);
    const size_t i = acts.size() - 1;
    const int32_t row = static_cast<int32_t>(i / 2);
    if (a.Act == ACT_SCAN) {
      // Ten cells of 80 motor steps, serpentine.
      EXPECT_EQ(a.Data.X, row % 2 == 0 ? 800 : -800) << "scan of row " << row;
      EXPECT_EQ(a.Data.Y, 0);
    } else if (a.Act == ACT_MOVE) {
      EXPECT_EQ(a.Data.X, 0) << "move after row " << row;
      EXPECT_EQ(a.Data.Y, 80) << "move after row " << row;
    }
  }
  std::vector<uint8_t> expected;
  for (int32_t r = 0; r < kDomeRows; ++r) {
    expected.push_back(ACT_SCAN);
    expected.push_back(r + 1 < kDomeRows ? ACT_MOVE : ACT_STOP);
  }
  EXPECT_EQ(acts, expected);

  // The relief's own file holds the raw scan, the missing reading void.
  ASSERT_TRUE(gRelief.IsOpen());
  ASSERT_EQ(gRelief.Columns, kDomeColumns);
  ASSERT_EQ(gRelief.Rows, kDomeRows);
  EXPECT_EQ(gRelief.FileName, Home.File("dome.kws"));
  const std::vector<int16_t> raw = FileHeights(Home.File("dome.kws"), kDomeColumns, kDomeRows);
  ASSERT_EQ(raw.size(), static_cast<size_t>(kDomeColumns * kDomeRows));
  for (int32_t r = 0; r < kDomeRows; ++r)
    for (int32_t c = 0; c < kDomeColumns; ++c) {
      const int16_t want = c == kMissingCol && r == kMissingRow ? 0 : DomeReading(c, r);
      EXPECT_EQ(raw[static_cast<size_t>(r * kDomeColumns + c)], want) << c << " " << r;
    }
  // The working copy is filtered: the void is filled between its neighbours.
  EXPECT_EQ(gRelief.FilterState, 1);
  const int32_t filled = -std::abs(int32_t{gRelief.Height(kMissingCol, kMissingRow)});
  EXPECT_LT(filled, -128);
  EXPECT_GT(filled, -152);
  EXPECT_EQ(ui.StatusText().rfind("Filtering is done, points corrected: ", 0), 0u)
      << ui.StatusText();
  // The bar's size reads the scanned height span, not the empty relief's.
  auto* bar = dynamic_cast<CKweltDlgBar*>(Frame->GetInfoBar());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetInfoText(SIZE_TEXT_ID), MakeReliefSizeText(gRelief, 0.5, false));
  EXPECT_EQ(bar->GetInfoText(SIZE_TEXT_ID).find(" x 0.0 mm"), std::string::npos)
      << bar->GetInfoText(SIZE_TEXT_ID);

  // F6 gives back the raw heights, F6 again the filtered ones.
  const std::vector<int16_t> filtered = WorkingHeights();
  Frame->OnCommand(ID_APPLY_SURFACE_FILTER);
  EXPECT_EQ(gRelief.FilterState, 0);
  EXPECT_EQ(WorkingHeights(), raw);
  Frame->OnCommand(ID_APPLY_SURFACE_FILTER);
  EXPECT_EQ(gRelief.FilterState, 1);
  EXPECT_EQ(WorkingHeights(), filtered);

  EXPECT_TRUE(MatchesGolden(
      "wire/relief_scan.txt",
      WireTranscript(
          {"A relief scan (MCMD_SURF) of a new relief, 5 x 3 mm at 0.5 mm (11 x 7 cells),",
           "X and Y motor steps of 100, the laser sensor on a dome with one missing "
           "reading, then the way back;",
           "the machine stands at x 5000, y 3000, z -200 at first."},
          Sim.Snapshot().Exchanges)));
}

TEST_F(ReliefScanWindow, ARefusedAnswerStoresNothingOfItsRowAndTheScanGoesOn) {
  struct TCase {
    const char* What;
    int OversizeAt;
    int OverrunAt;
  };
  const TCase cases[] = {{"a count of 10001 for the third row", 2, -1},
                         {"the third row's answer running past the row's end", -1, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedUi ui;
    Sim.StartMachine();
    Sim.WithWork([&c](TSimWorkModel& w) {
      w.ReliefSurface = DomeReading;
      w.ReliefOversizeAt = c.OversizeAt;
      w.ReliefOverrunAt = c.OverrunAt;
    });
    ASSERT_NO_FATAL_FAILURE(StartScan(ui));
    ASSERT_TRUE(gRelief.IsOpen());
    // The third row stays void in the raw scan; every other row holds what was read.
    const std::vector<int16_t> raw = FileHeights(Home.File("dome.kws"), kDomeColumns, kDomeRows);
    ASSERT_EQ(raw.size(), static_cast<size_t>(kDomeColumns * kDomeRows));
    for (int32_t r = 0; r < kDomeRows; ++r)
      for (int32_t col = 0; col < kDomeColumns; ++col) {
        const bool none = r == 2 || (col == kMissingCol && r == kMissingRow);
        EXPECT_EQ(raw[static_cast<size_t>(r * kDomeColumns + col)], none ? 0 : DomeReading(col, r))
            << col << " " << r;
      }
    EXPECT_TRUE(ui.Shown().empty());
    // The next case starts from an empty document.
    gLayers->ModifiedMask = 0;
    gDoc->OnNewDocument();
    ASSERT_FALSE(gRelief.IsOpen());
  }
}

}  // namespace

namespace {

// The information bar follows the scan: its done percentage and the sensor's coordinates change
// while the rows are scanned. (The dome's scan takes less than a second of work: its elapsed
// time has no second to count.)
TEST_F(ReliefScanWindow, TheBarShowsTheScansProgressWhileItRuns) {
  TScriptedUi ui;
  TBarWatch watch(Frame->GetInfoBar());
  QTimer sample;
  QObject::connect(&sample, &QTimer::timeout, [&watch] { watch.Sample(); });
  sample.start(1);
  ASSERT_NO_FATAL_FAILURE(StartScan(ui));
  sample.stop();
  EXPECT_TRUE(watch.Changed(IDC_INFO_PERCENT)) << watch.Now(IDC_INFO_PERCENT);
  EXPECT_TRUE(watch.Changed(IDC_INFO_X)) << watch.Now(IDC_INFO_X);
  EXPECT_TRUE(watch.Changed(IDC_INFO_Y)) << watch.Now(IDC_INFO_Y);
}

}  // namespace
