// A running relief scan's poll in the real main window: the heights received since the last
// poll go into the relief's picture run by run, a missing reading makes the picture whole
// again, and the information bar shows the Z read-out, the step, the percentage and the times.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <cmath>
#include <mutex>
#include <vector>

#include "common/options/options_record.h"
#include "common/units/step_units.h"
#include "document/layers/layer_pictures.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/relief_files.h"
#include "support/ui/run_loop.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_picture.h"
#include "views/render/tool_marker.h"
#include "views/ui/kwelt_view.h"
#include "work/exec/work_exec.h"
#include "work/frame/work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/info/relief_readouts.h"
#include "work/monitor/relief_paint.h"

namespace {

class ReliefPaintWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    Frame.OnCommand(ID_MODE_RELIEF_SCAN);
    const std::string path = Home.Path + "/dome.kws";
    ASSERT_TRUE(WriteReliefDome(path, MakeReliefDome(60, 40, 400)));
    Frame.OpenStartDocument(path);
    ASSERT_TRUE(gRelief.IsOpen());
    std::lock_guard lock(gWorkThread.WorkLock);
    // A scan run with 12 points to measure.
    gRelief.NScanStart = gRelief.NMeasured = gRelief.NPainted = gRelief.NUnmasked - 12;
    gRelief.ZOffset = 0;
  }
  // What the link does with an answer, under the work lock: the values into the row, the run
  // queued, the points counted.
  static void Receive(int32_t col, int32_t row, const std::vector<int16_t>& raw) {
    std::lock_guard lock(gWorkThread.WorkLock);
    for (size_t i = 0; i < raw.size(); ++i)
      gRelief.Height(col + static_cast<int32_t>(i), row) = raw[i];
    gRelief.LastZ = raw.back();
    gRelief.LastAngle = 12.5;
    gRelief.AddScanPoint(col, row, static_cast<int32_t>(raw.size()));
    gRelief.NMeasured += static_cast<int32_t>(raw.size());
  }
  static std::string Info(int id) { return WorkFrame().GetInfoText(id); }

  CMainFrame Frame;
};

TEST_F(ReliefPaintWindow, ReceivedHeightsArePaintedAndTheBarShowsTheScan) {
  Receive(10, 5, {-100, -200, -300});
  TWorkStatus st;
  st.WorkTimeMs = 600;
  PaintScanState(false, st);
  for (int c = 10; c < 13; ++c)
    EXPECT_EQ(GetLyrPixelAt(c, 5),
              ReliefGrey(gRelief.Height(c, 5), 0, gRelief.ZLow, gRelief.ZHigh))
        << c;
  EXPECT_NE(GetLyrPixelAt(10, 5), GetLyrPixelAt(12, 5));
  EXPECT_EQ(gRelief.CurList, &gRelief.ListB);
  // Z of the last value in the Z unit, the angle, the step; 3 points of 12.
  EXPECT_EQ(Info(IDC_INFO_SURF_Z),
            QString::asprintf("z = %.3f,  a = 12.5", -300 * gRelief.ZUnit).toStdString());
  EXPECT_EQ(Info(IDC_INFO_SURF_STEP), "0.200");
  EXPECT_EQ(Info(IDC_INFO_PERCENT), " 25 %");
  EXPECT_DOUBLE_EQ(gRelief.SecPerPoint, 0.2);
}

TEST_F(ReliefPaintWindow, AMissingReadingLeavesAVoidAndDrawsThePictureWhole) {
  // A cell outside the runs changed behind the picture's back shows after the whole redraw.
  gRelief.Height(30, 20) = -400;
  Receive(2, 7, {-50, 32767});
  TWorkStatus st;
  st.WorkTimeMs = 1000;
  PaintScanState(false, st);
  EXPECT_EQ(gRelief.Height(3, 7), 0);
  EXPECT_EQ(GetLyrPixelAt(3, 7), 0);
  EXPECT_EQ(GetLyrPixelAt(30, 20),
            ReliefGrey(gRelief.Height(30, 20), 0, gRelief.ZLow, gRelief.ZHigh));
  // 0.5 s a point: the times are estimated.
  EXPECT_DOUBLE_EQ(gRelief.SecPerPoint, 0.5);
}

// Collects the regions a widget paints while it lives.
class TPaintWatch : public QObject {
 public:
  TPaintWatch(QWidget* w, QRegion& painted) : Widget(w), Painted(painted) {
    Widget->installEventFilter(this);
  }
  ~TPaintWatch() override { Widget->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }

 private:
  QWidget* Widget;
  QRegion& Painted;
};

// The grabbed colour is the tool marker's fill (0xA0FFB0B0) over a grey: red at least 160,
// green and blue equal and about 50 below it.
bool IsMarkerFill(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  return r >= 160 && std::abs(g - b) <= 1 && r - g >= 45 && r - g <= 55;
}

// While the scan runs the tool marker shows over the cell the machine is on: at zoom 200 a cell
// is two pixels, and the marker's centre lies in the middle of the cell. The poll that moved it
// repaints its square.
TEST_F(ReliefPaintWindow, TheToolMarkerShowsOverTheCellTheMachineIsOn) {
  Frame.OnCommand(ID_ZOOM_200);
  CKweltView* view = Frame.GetMainView();
  ASSERT_NE(view, nullptr);
  constexpr int32_t kCol = 23, kRow = 14;
  // The machine's steps to the cell's corner.
  const double stepsPerCell = XOptions.ScanOpt.SurfStepS * 16000.0;
  TWorkStatus st;
  st.Dsp.X = static_cast<int32_t>(std::lround(kCol * stepsPerCell / GetAxisStepLen(0)));
  st.Dsp.Y = static_cast<int32_t>(std::lround(kRow * stepsPerCell / GetAxisStepLen(1)));
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    gWorkThread.Flags.WorkRunning = true;
    gWorkThread.Command.MCmd = MCMD_SURF;
  }
  view->viewport()->repaint();
  QRegion painted;
  TPaintWatch watch(view->viewport(), painted);
  PaintScanState(false, st);
  gWorkExec.WorkPosShown.X = st.Dsp.X;
  gWorkExec.WorkPosShown.Y = st.Dsp.Y;
  ASSERT_TRUE(RunLoopUntil([&painted] { return !painted.isEmpty(); }, std::chrono::seconds(10)));
  const QPoint centre(2 * kCol + 1, 2 * kRow + 1);
  const int h = ToolMarkerHalf(view->logicalDpiX());
  EXPECT_TRUE(painted.boundingRect().contains(
      QRect(centre - QPoint(h - 2, h - 2), centre + QPoint(h - 2, h - 2))))
      << painted.boundingRect().x() << ", " << painted.boundingRect().y();
  const QImage grab = view->viewport()->grab().toImage();
  EXPECT_TRUE(IsMarkerFill(grab.pixel(centre))) << std::hex << grab.pixel(centre);
  // Beyond its square the relief shows as it is.
  EXPECT_FALSE(IsMarkerFill(grab.pixel(centre + QPoint(h + 3, 0))));
  EXPECT_FALSE(IsMarkerFill(grab.pixel(centre + QPoint(0, h + 3))));
  ResetWorkExec();
}

}  // namespace
