// A running relief scan's poll in the real main window: the heights received since the last
// poll go into the relief's picture run by run, a missing reading makes the picture whole
// again, and the information bar shows the Z read-out, the step, the percentage and the times.

#include <gtest/gtest.h>

#include <QString>
#include <QTest>
#include <mutex>
#include <vector>

#include "common/options/options_record.h"
#include "document/layers/layer_pictures.h"
#include "link/worker/work_status.h"
#include "link/worker/work_thread.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/relief_files.h"
#include "surface/relief/relief.h"
#include "surface/relief/relief_picture.h"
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

}  // namespace
