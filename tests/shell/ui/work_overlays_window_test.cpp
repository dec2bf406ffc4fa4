// The 2D view while a job runs on the simulated controller: the tool marker where the machine
// reports its head, repainted square by square as the head moves; in the workpiece layout view
// the rest of a vector layer still to cut and the marker over the workpiece.

#include <QImage>
#include <QPixmap>
#include <climits>
#include <cmath>
#include <filesystem>
#include <mutex>

#include "common/frame/state_queries.h"
#include "document/layers/layer_queries.h"
#include "document/vectors/kvx_file.h"
#include "link/worker/work_queries.h"
#include "shell/ui/task_run_fixture.h"
#include "support/test_data.h"
#include "support/test_scan_grid.h"
#include "trace/frame_set.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"
#include "views/mapping/view_mapping.h"
#include "views/render/tool_marker.h"
#include "views/ui/kwelt_view.h"

namespace {

// Where the view draws the tool marker for the position the window shows now.
TViewPoint MarkerShownAt(const CKweltView& view) {
  const TWorkPosShown s = gWorkExec.WorkPosShown;
  return MachinePosToView(view.MarkerMap(), s.X, s.Y);
}

class WorkOverlaysWindow : public TTaskRunTest {};

// The grabbed colour is the marker's fill (0xA0FFB0B0) over whatever lies below: red at least
// 160, green and blue equal and about 50 below it.
bool IsMarkerFill(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  return r >= 160 && std::abs(g - b) <= 1 && r - g >= 45 && r - g <= 55;
}

TEST_F(WorkOverlaysWindow, AHeldRasterJobShowsTheToolMarkerWhereTheMachineReportsIt) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob(60);
  CIdleHook idle([&f] { f.OnIdleStep(); });
  // The controller holds the job after its fifth frame.
  Sim.WithWork([](TSimWorkModel& m) {
    m.FaultKind = MCMD_ENGRAVE;
    m.Faults.PauseAfter = 5;
  });
  PressStartWhenAsked();
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  ASSERT_TRUE(RunLoopUntil([&f] { return f.IsPauseDialogOpen(); }, std::chrono::seconds(60)))
      << "the job was not held";
  StartAnswer.stop();
  CKweltView* view = f.GetMainView();
  ASSERT_NE(view, nullptr);
  // On a loaded machine the tick that shows the held position may come after one that showed
  // the run-up left of the picture: wait for the marker over the picture.
  const auto markerAt = [view] { return MarkerShownAt(*view); };
  ASSERT_TRUE(RunLoopUntil(
      [&] {
        const TViewPoint p = markerAt();
        return gWorkExec.WorkPosShown.X != INT_MAX && view->viewport()->rect().contains(p.x, p.y);
      },
      std::chrono::seconds(30)))
      << markerAt().x << ", " << markerAt().y;
  const TWorkPosShown shown = gWorkExec.WorkPosShown;
  const TViewPoint at = markerAt();
  const QImage grab = view->viewport()->grab().toImage();
  const QRgb centre = grab.pixel(at.x, at.y);
  EXPECT_TRUE(IsMarkerFill(centre)) << std::hex << centre;
  // Away from the marker the picture shows as it is.
  const int h = ToolMarkerHalf(view->logicalDpiX());
  if (at.x + h + 2 < grab.width()) {
    EXPECT_FALSE(IsMarkerFill(grab.pixel(at.x + h + 2, at.y)));
  }

  // A new position repaints the marker's square there, and nothing else of the view.
  struct TPaintRects : QObject {
    QRegion Painted;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } rects;
  view->viewport()->installEventFilter(&rects);
  RunLoopUntil([] { return false; }, std::chrono::milliseconds(30));
  rects.Painted = QRegion();
  WorkFrame().InvalidateWorkView({WVA_MARKER, shown.X, shown.Y, -1});
  RunLoopUntil([&rects] { return !rects.Painted.isEmpty(); }, std::chrono::seconds(10));
  const TRect square = GetToolMarkerRect(view->MarkerMap(), shown.X, shown.Y);
  EXPECT_EQ(rects.Painted.boundingRect(),
            QRect(square.left, square.top, square.right - square.left, square.bottom - square.top)
                .intersected(view->viewport()->rect()));
  view->viewport()->removeEventFilter(&rects);
}

// A raster line still to engrave is filled at a quarter over the grey below it: with 0x009090
// (green and blue 36 above red) while a contour trace goes with the job, else with 0xC00060 (red
// 48 and blue 24 above green).
bool IsTodoLine(QRgb c) {
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  const auto near = [](int v, int want) { return std::abs(v - want) <= 6; };
  return (near(g - r, 36) && near(b - r, 36)) || (near(r - g, 48) && near(b - g, 24));
}

TEST_F(WorkOverlaysWindow, AHeldRasterJobInTheLayoutViewShowsTheLinesStillToEngrave) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob(60);
  // A workpiece of 10 mm square: the picture of 4 x 6 mm at its corner spans many pixels.
  gDoc->Stone.Width = gDoc->Stone.Height = 160000;
  ASSERT_TRUE(f.SetLayoutView(true));
  f.GetMainView()->UpdateView(VIEW_EVERYTHING);
  gLayers->ModifiedMask = 0;
  CIdleHook idle([&f] { f.OnIdleStep(); });
  Sim.WithWork([](TSimWorkModel& m) {
    m.FaultKind = MCMD_ENGRAVE;
    m.Faults.PauseAfter = 5;
  });
  PressStartWhenAsked();
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  ASSERT_TRUE(RunLoopUntil([&f] { return f.IsPauseDialogOpen(); }, std::chrono::seconds(60)))
      << "the job was not held";
  StartAnswer.stop();
  ASSERT_TRUE(IsStone());
  CKweltView* view = f.GetMainView();
  ASSERT_NE(view, nullptr);
  // The last raster line of the trace lies far from the frame in work: it is still to engrave.
  TFrameLine last{};
  {
    std::lock_guard lock(gFrameSet.Lock);
    const TFrameList& list = gFrameSet.Lists[TR_BMP];
    TFrame fr;
    for (int i = list.GetCount() - 1; i > 0 && last.bw == 0; --i)
      if (list.GetFrame(i, fr) && fr.kind == FRM_LINE) last = fr.l;
  }
  ASSERT_GT(last.bw, 2);
  const TLayer& layer = gLayers->GetLyr(GetBusyLyrSlot());
  const double step = layer.Material.CpStep;
  const TViewPoint scroll = view->ScrollPos();
  const auto toView = [&](int axis, double pixels) {
    const double work = (axis == 0 ? layer.X : layer.Y) + pixels * step;
    return (axis == 0 ? gViewMapping.Left - scroll.x : gViewMapping.Top - scroll.y) +
           static_cast<int>(std::lround(work * gViewMapping.Scale));
  };
  const QPoint mid(toView(0, last.bx + last.bw / 2.0), toView(1, last.by + 0.5));
  ASSERT_GE(gViewMapping.Scale * step, 3.0) << "a picture pixel spans a few view pixels";
  QImage grab;
  // A paint may come between the pause and the last poll's repaint: wait for the lines.
  EXPECT_TRUE(RunLoopUntil(
      [&] {
        grab = view->viewport()->grab().toImage();
        return IsTodoLine(grab.pixel(mid));
      },
      std::chrono::seconds(10)))
      << std::hex << grab.pixel(mid) << std::dec << " at " << mid.x() << ", " << mid.y();
  // Beside the picture the workpiece shows as it is.
  const QPoint beside(toView(0, layer.Img.Width + 4), mid.y());
  EXPECT_FALSE(IsTodoLine(grab.pixel(beside)));
}

// The rest of a vector layer is stroked with 0xD028FFFF: over the workpiece or the canvas the
// pixel is cyan.
bool IsVecRemainder(QRgb c) { return qRed(c) < 110 && qGreen(c) > 200 && qBlue(c) > 200; }

int CountPixels(const QImage& image, const QRect& r, bool (*match)(QRgb)) {
  int n = 0;
  for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
      if (match(image.pixel(x, y))) ++n;
  return n;
}

TEST_F(WorkOverlaysWindow, AHeldVectorJobInTheLayoutViewShowsTheRestOfTheLayerAndTheMarker) {
  TScriptedUi ui;
  CMainFrame& f = OpenImpactJob();
  for (const char* name : {"plate_square.kwl", "plate.bmp", "square.kvx"})
    std::filesystem::copy_file(TestDataPath(std::string("vector/") + name), Home.Path + "/" + name);
  f.OpenStartDocument(Home.Path + "/plate_square.kwl");
  int vectorPos = -1;
  for (int pos = 0; pos < gLayers->Count; ++pos)
    if (gLayers->GetLyrAt(pos)->IsVector()) vectorPos = pos;
  ASSERT_GE(vectorPos, 0);
  // The drawing becomes the 5 mm square filled by 60 strokes back and forth, more than one
  // block of the vector job.
  TVecPath zigzag;
  for (int i = 0; i < 60; ++i) {
    const float y = 5000.0f * static_cast<float>(i) / 59.0f;
    zigzag.points.push_back({i % 2 ? 5000.0f : 0.0f, y});
    zigzag.points.push_back({i % 2 ? 0.0f : 5000.0f, y});
  }
  zigzag.types.assign(zigzag.points.size(), 1);
  zigzag.types[0] = 0;
  TLayer& drawing = *gLayers->GetLyrAt(vectorPos);
  drawing.VecPath = std::make_shared<TVecPath>(zigzag);
  ASSERT_TRUE(gLayers->SetCurLyr(vectorPos, false));
  ASSERT_TRUE(f.SetLayoutView(true));
  // Ten times the fitted size: the drawing near the workpiece's corner spans many pixels.
  XOptions.ZoomLayout = 1000;
  f.GetMainView()->UpdateView(VIEW_EVERYTHING);
  gLayers->ModifiedMask = 0;
  CIdleHook idle([&f] { f.OnIdleStep(); });
  // The controller holds the vector job once its first block is cut, until the test has
  // looked.
  Sim.WithWork([](TSimWorkModel& m) {
    m.MachineOvr = 100;
    m.HoldWork = true;
  });
  PressStartWhenAsked();
  QTimer::singleShot(0, [&f] { f.OnCommand(ID_WORK_START); });
  CKweltView* view = f.GetMainView();
  ASSERT_NE(view, nullptr);
  const auto markerAt = [view] { return MarkerShownAt(*view); };
  ASSERT_TRUE(RunLoopUntil(
      [&] {
        const TViewPoint p = markerAt();
        return IsWorkRunning(false) && gWorkThread.Command.MCmd == MCMD_VECTOR &&
               gWorkExec.WorkPosShown.X != INT_MAX && view->viewport()->rect().contains(p.x, p.y);
      },
      std::chrono::seconds(60)))
      << "the vector job was not held" << [&] {
           std::string t;
           for (int k : Sim.WorkSnapshot().RunKinds()) t += " run " + std::to_string(k);
           for (const auto& s : ui.Shown()) t += " shown " + s.Text;
           return t;
         }();
  StartAnswer.stop();
  ASSERT_TRUE(IsStone());
  const TViewPoint at = markerAt();
  const QImage grab = view->viewport()->grab().toImage();
  const TRect square =
      GetToolMarkerRect(view->MarkerMap(), gWorkExec.WorkPosShown.X, gWorkExec.WorkPosShown.Y);
  EXPECT_GT(CountPixels(grab,
                        QRect(square.left, square.top, square.right - square.left,
                              square.bottom - square.top),
                        IsMarkerFill),
            8)
      << "the marker at " << at.x << ", " << at.y;
  // The strokes still to cut show, in the pen of the view's zoom.
  EXPECT_GT(CountPixels(grab, grab.rect(), IsVecRemainder), 500) << "the rest of the layer";

  Sim.WithWork([](TSimWorkModel& m) { m.HoldWork = false; });
  ASSERT_TRUE(RunLoopUntil([] { return !TaskBusy(); }, std::chrono::seconds(60)))
      << "the run did not end";
  EXPECT_TRUE(ui.Shown().empty());
}

}  // namespace

namespace {

class ProgressLabelsWindow : public TFrameTest {
 protected:
  void TearDown() override {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_NONE;
  }
};

// While the raster trace builds without a preview the view shows the red "T n.n%" label just
// above its bottom edge; when the build ends the label goes.
TEST_F(ProgressLabelsWindow, TheTracesLabelFollowsItsBuild) {
  CMainFrame f;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  CKweltView* view = f.GetMainView();
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_BUILDING;
    gFrameSet.NStages = 2;
    gFrameSet.StagesDone = 1;
    gFrameSet.StagePercent = 50;
  }
  f.UpdateStatusPanes(-1);
  const TViewLabel* label = view->ViewLabel(0);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(view->ViewLabel(1), nullptr) << "no preview runs";
  EXPECT_GE(label->Value, 0);
  EXPECT_LE(label->Value, 99);
  const QRect r = view->ViewLabelRect(0);
  EXPECT_EQ(r.bottom() + 1, view->viewport()->height() - 10);
  EXPECT_EQ(r.left(), 5);
  // Red text and bar within the label.
  const QImage grab = view->viewport()->grab().toImage();
  int reddish = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = grab.pixelColor(x, y);
      if (c.red() > c.green() + 60 && c.red() > c.blue() + 40) ++reddish;
    }
  EXPECT_GT(reddish, 20);

  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_READY;
  }
  f.UpdateStatusPanes(-1);
  EXPECT_EQ(view->ViewLabel(0), nullptr);
}

}  // namespace

namespace {

class ScanSurfaceWindow : public TFrameTest {};

// The scanned surface over the picture: tinted red over the grid, the picture as it is beyond it.
TEST_F(ScanSurfaceWindow, TheSurfaceIsTintedWhereItHasHeights) {
  CMainFrame f;
  f.OnCreate();
  XOptions.Mode = MD_ENGRAVE;
  XOptions.IsMillScanGridOn = 1;
  XOptions.IsMillShowZScan = 1;
  XOptions.IsMillShowZScanAllImg = 0;
  MakeDotLayer(200, 150);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  // 11 x 11 points 1 mm apart from the picture's corner: ten picture pixels of 0.1 mm apart.
  TTestScanGrid grid(0, 0, 11, 11, 1000);
  grid.Fill([](int c, int) { return 100 * c; });
  CKweltView* view = f.GetMainView();
  view->UpdateView(VIEW_EVERYTHING);
  const QImage grab = view->viewport()->grab().toImage();
  const TPicGeometry g = view->Geometry();
  const auto at = [&](int px, int py) {
    return grab.pixelColor(ImageToClient(g, 0, px) + 1, ImageToClient(g, 1, py) + 1);
  };
  const QColor tinted = at(25, 25);
  EXPECT_GE(tinted.red() - tinted.green(), 35) << "red over the scanned surface";
  const QColor outside = at(150, 120);
  EXPECT_EQ(outside.red(), outside.green()) << "the picture beyond the grid";
  EXPECT_TRUE(view->HasScanSurfaceBitmap());

  XOptions.IsMillScanGridOn = 0;
  view->UpdateView(VIEW_EVERYTHING);
  const QColor off = view->viewport()->grab().toImage().pixelColor(ImageToClient(g, 0, 25) + 1,
                                                                    ImageToClient(g, 1, 25) + 1);
  EXPECT_EQ(off.red(), off.green()) << "nothing with the scan grid switched off";
}

}  // namespace
