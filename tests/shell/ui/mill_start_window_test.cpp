// The surface-scan start in milling as the operator runs it on Qt's offscreen platform, with the
// port on the simulated controller: Ctrl-U's command opens "Workpiece surface scan by touch
// sensor", and its Start writes the setup to the controller once when a probe offset changed,
// and not at all when none did.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>
#include <string>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "common/files/data_folder.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "link/serial/com_ports.h"
#include "link/serial/rs_channel.h"
#include "link/usb/usb_link.h"
#include "link/worker/start_work.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "sim/sim_work_controller.h"
#include "support/relief_raster.h"
#include "support/scripted_ui.h"
#include "support/test_clocks.h"
#include "work/moves/move_trace.h"

namespace {

constexpr int kMillPort = 8;

class MillStartWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Sim.Line().IsOpen());
    AnswerModalsInTest();
    gWorkThread.Reset();
    InitMxUsb();
    std::ofstream(GetDataPath(COM_PORTS_FILE), std::ios::app)
        << "COM" << kMillPort << " = " << Sim.PortPath() << "\r\n";
    // The milling document records itself in the recent list as it opens.
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    Frame->show();
    ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
    TReliefRaster relief;
    relief.Lines = 20;
    const std::string path = Home.Path + "/relief.tap";
    ASSERT_TRUE(WriteReliefRasterFile(relief, path));
    ASSERT_NE(gDoc->OpenFile(path, 0), 0);
    XOptions.MxPort = kMillPort;
    XOptions.IsZCtl = 1;
    XOptions.IsLaserScan = 0;
    XOptions.IsLogFile = 0;
    XOptions.IsShowWarnMillWpz = 0;
    XOptions.IsShowWarnMillScanOfs = 0;
    XOptions.MillScanOfsX_Mkm = 12000;
    XOptions.MillScanOfsY_Mkm = 0;
    // A controller set up as the options are, its reference known.
    Sim.With([](TSimModel& m) {
      m.SetBoard(XOptions.BoardIC, XOptions.DriveIC);
      TSetupState s;
      LoadSetupFromOptions(s, XOptions);
      m.SetSetup(s);
      m.HubState = HS_READY;
      m.State.Flags |= MXS_REF_KNOWN;
      m.State.X = 4000;
      m.State.Y = 3000;
    });
    Sim.StartMachine();
  }
  void TearDown() override {
    gWorkThread.Flags.StopWorkFlag = true;
    gWorkThread.Handshake.RsErrStopFlag = true;
    JoinWorkThread();
    Frame.reset();
    gRecentDocs = TRecentDocs();
    gWorkThread.Reset();
    ResetRsLayer();
  }

  // Ctrl-U; the scan dialog gets ofsX typed into its probe offset X and Start pressed. The
  // number of dialogs seen and the setup writes the controller received.
  std::pair<int, size_t> ScanWithOffsetX(const char* ofsX) {
    int dialogs = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->objectName() != "447") continue;
        answer.stop();
        ++dialogs;
        EXPECT_EQ(w->windowTitle().toStdString(), "Workpiece surface scan by touch sensor");
        auto* edit = w->findChild<QLineEdit*>("1600");
        ASSERT_NE(edit, nullptr);
        edit->setText(ofsX);
        w->findChild<QPushButton*>(QString::number(IDYES))->click();
        // The scan itself is not built: whatever follows Start, the dialog is gone.
        if (w->isVisible()) w->findChild<QPushButton*>(QString::number(IDCANCEL))->click();
      }
    });
    answer.start(10);
    Frame->OnCommand(ID_SCAN_SURFACE);
    answer.stop();
    JoinWorkThread();
    const size_t writes = Sim.With([](TSimModel& m) { return m.SetupWrites.size(); });
    return {dialogs, writes};
  }

  TScaledClock Clock{1};
  TSimWorkController Sim;
  std::unique_ptr<CMainFrame> Frame;
};

TEST_F(MillStartWindow, UnchangedProbeOffsetsSendNoSetupWrite) {
  TScriptedUi ui;
  EXPECT_EQ(ScanWithOffsetX("12.0"), (std::pair<int, size_t>{1, 0}));
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(MillStartWindow, AChangedProbeOffsetIsWrittenToTheControllerOnce) {
  TScriptedUi ui;
  EXPECT_EQ(ScanWithOffsetX("12.5"), (std::pair<int, size_t>{1, 1}));
  EXPECT_EQ(XOptions.MillScanOfsX_Mkm, 12500);
  const int32_t written = Sim.With([](TSimModel& m) {
    return DeserializeSetupState(m.SetupWrites.back()).MillScanOfsX_Mkm;
  });
  EXPECT_EQ(written, 12500);
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace
