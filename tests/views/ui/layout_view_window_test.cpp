// The workpiece layout view in the real main frame on the offscreen platform: a picture opened
// in engraving, F8 showing the whole workpiece, the image frame dragged, the zero point set by
// a Ctrl-click near a corner, the read-out of the point under the mouse, "Reset workpiece..."
// and the fitting commands.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/units/cylinder_scale.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/image_frame.h"
#include "document/layers/layer_lock.h"
#include "document/layers/layer_table.h"
#include "document/seams/pict_contour_services.h"
#include "document/seams/view_services.h"
#include "document/stone_preview/stone_preview.h"
#include "document/vectors/vector_path.h"
#include "raster/material/material.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "support/test_scan_grid.h"
#include "support/ui/modal_answerer.h"
#include "surface/scan_grid_state.h"
#include "trace/escan/escan_record.h"
#include "trace/icont/icont_record.h"
#include "trace/workpiece/pict_contour_driver.h"
#include "trace/workpiece/stone_cross_check.h"
#include "views/layout/sel_view_rect.h"
#include "views/mapping/view_mapping.h"
#include "views/render/screen_buffers.h"
#include "views/selection/selection.h"
#include "views/selection/selection_ops.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/layout_paint.h"
#include "views/ui/view_zoom.h"
#include "work/exec/work_exec.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"

namespace {

class LayoutViewWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    XOptions.IsExtView = 0;
    XOptions.CanvasColor = 1;
    XOptions.IsShowCoordsToWpz = 0;
    XOptions.IsInches = 0;
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string picture = Home.Path + "/plate.bmp";
    ASSERT_TRUE(WritePicture(picture, 200, 150, [](int c, int r) { return static_cast<uint8_t>((c + r) & 0xFF); }));
    Frame.OpenStartDocument(picture);
    View = Frame.GetMainView();
    ASSERT_NE(View, nullptr);
    Frame.OnCommand(ID_LAYOUT_VIEW);
    QApplication::processEvents();
    ASSERT_TRUE(Frame.IsLayoutView());
  }

  QWidget* Port() { return View->viewport(); }
  // A work coordinate (1/16000 mm) in client pixels.
  QPoint ToClient(int64_t x, int64_t y) const {
    const TViewPoint s = View->ScrollPos();
    return {gViewMapping.Left + static_cast<int>(std::llround(x * gViewMapping.Scale)) - s.x,
            gViewMapping.Top + static_cast<int>(std::llround(y * gViewMapping.Scale)) - s.y};
  }
  QString Pane() {
    auto* label = Frame.findChild<QLabel*>("33197");
    return label ? label->text() : QString("(none)");
  }

  CMainFrame Frame;
  CKweltView* View = nullptr;
};

}  // namespace

TEST_F(LayoutViewWindow, F8ShowsTheWholeWorkpieceAndBack) {
  const QImage img = Port()->grab().toImage();
  const TStoneInfo& st = gDoc->Stone;
  // Inside the workpiece, clear of the frame and the centre lines: the white fill; beside it the
  // grey canvas.
  const QPoint inside = ToClient(st.Width * 3 / 4, st.Height * 3 / 4);
  EXPECT_EQ(img.pixel(inside), WorkpieceFillColour(1));
  const QPoint right = ToClient(st.Width, st.Height / 3) + QPoint(20, 0);
  if (right.x() < img.width()) {
    EXPECT_EQ(img.pixel(right), LAYOUT_CANVAS);
  }
  // Without work no machine command's wait box shows.
  EXPECT_FALSE(gWorkExec.IsWaitMsgShown);
  Frame.OnCommand(ID_LAYOUT_VIEW);
  EXPECT_FALSE(Frame.IsLayoutView());
  EXPECT_FALSE(gWorkExec.IsWaitMsgShown);
}

TEST_F(LayoutViewWindow, DraggingTheFrameMovesItOnTheGrid) {
  ASSERT_GT(gLayers->FrameCount, 0);
  const int32_t x0 = gLayers->FrameX, y0 = gLayers->FrameTop;
  const QRect frame = LayoutFrameRect(View->LayoutScene());
  const QPoint from = frame.center();
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(Port(), from + QPoint(40, 30));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 30));
  const int32_t q = 1600;
  EXPECT_EQ((gLayers->FrameX - x0) % q, 0);
  EXPECT_EQ((gLayers->FrameTop - y0) % q, 0);
  EXPECT_NEAR(gLayers->FrameX - x0, 40 / gViewMapping.Scale, q + 1 / gViewMapping.Scale);
  EXPECT_NEAR(gLayers->FrameTop - y0, 30 / gViewMapping.Scale, q + 1 / gViewMapping.Scale);
  // One undo step puts the frame back.
  Frame.OnCommand(ID_EDIT_UNDO);
  EXPECT_EQ(gLayers->FrameX, x0);
  EXPECT_EQ(gLayers->FrameTop, y0);
}

TEST_F(LayoutViewWindow, AFrameWithALockedLayerStays) {
  SetLyrLocked(gLayers->GetLyr(gLayers->CurSlot), true);
  const int32_t x0 = gLayers->FrameX;
  const QPoint from = LayoutFrameRect(View->LayoutScene()).center();
  QString told;
  AnswerModalsInTest();
  {
    TModalAnswerer answer([&told](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) told = box->text();
      ClickButton(modal, QMessageBox::Ok);
    });
    QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, from);
  }
  QTest::mouseMove(Port(), from + QPoint(40, 0));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 0));
  EXPECT_TRUE(told.startsWith("Operation cancelled")) << told.toStdString();
  EXPECT_EQ(gLayers->FrameX, x0);
  SetLyrLocked(gLayers->GetLyr(gLayers->CurSlot), false);
}

TEST_F(LayoutViewWindow, CtrlClickSnapsTheZeroPointToACorner) {
  Frame.ToggleZeroPointMode();
  const TStoneInfo& st = gDoc->Stone;
  const QPoint corner = ToClient(st.Width, st.Height);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::ControlModifier, corner - QPoint(10, 0));
  EXPECT_EQ(gDoc->Stone.ZeroKind, 3);
  EXPECT_EQ(gDoc->Stone.ZeroX, 0);
  const QPoint far = corner - QPoint(20, 0);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::ControlModifier, far);
  EXPECT_EQ(gDoc->Stone.ZeroKind, 0);
  EXPECT_NEAR(gDoc->Stone.ZeroX, st.Width - 20 / gViewMapping.Scale, 1 / gViewMapping.Scale);
  Frame.ToggleZeroPointMode();
}

TEST_F(LayoutViewWindow, PaneReadsThePlaceInMillimetres) {
  // The first pixel at or past (100 mm, 50 mm) reads the place rounded to the micrometre.
  const int px = gViewMapping.Left + static_cast<int>(std::ceil(1600000 * gViewMapping.Scale));
  const int py = gViewMapping.Top + static_cast<int>(std::ceil(800000 * gViewMapping.Scale));
  const TViewPoint s = View->ScrollPos();
  // The pointer may stand there from an earlier test: it comes from elsewhere, so it moves.
  QTest::mouseMove(Port(), QPoint(px - s.x + 3, py - s.y + 3));
  QTest::mouseMove(Port(), QPoint(px - s.x, py - s.y));
  const double mmX = std::round((px - gViewMapping.Left) / (gViewMapping.Scale * 16)) / 1000;
  const double mmY = std::round((py - gViewMapping.Top) / (gViewMapping.Scale * 16)) / 1000;
  EXPECT_EQ(Pane(), QString::asprintf("%.1f : %.1f", mmX, mmY));
  QTest::mouseMove(Port(), QPoint(1, 1));
  EXPECT_EQ(Pane(), "");
}

TEST_F(LayoutViewWindow, ResetWorkpieceAndFitting) {
  gDoc->Stone.Width = 3200000;
  gDoc->Stone.ZeroKind = 4;
  Frame.OnCommand(ID_RESET_WORKPIECE);
  EXPECT_EQ(gDoc->Stone.Width, 6400000);
  EXPECT_EQ(gDoc->Stone.Height, 9600000);
  EXPECT_EQ(gDoc->Stone.ZeroKind, 0);
  EXPECT_TRUE(Frame.IsLayoutView());
  // Zoom to fit shows the image frame, larger; a second fit changes nothing.
  const double scale = gViewMapping.Scale;
  Frame.ZoomToFit(0);
  EXPECT_GT(XOptions.ZoomLayout, 100);
  EXPECT_NEAR(gViewMapping.Scale, scale * XOptions.ZoomLayout / 100.0, scale * 0.02);
  EXPECT_EQ(Frame.ZoomToFit(0), 0);
  // No work region: nothing.
  EXPECT_EQ(Frame.ZoomToFit(1), 0);
}

TEST_F(LayoutViewWindow, ScrollViewToStaysWhereTheContentFits) {
  XOptions.ZoomLayout = 100;
  View->UpdateView(VIEW_EVERYTHING);
  QApplication::processEvents();
  const TViewPoint total = View->TotalSize(), client = View->ClientSize();
  if (total.x <= client.x && total.y <= client.y) {
    EXPECT_EQ(Frame.ScrollViewTo({30, 30}), 0);
  }
}

namespace {
class LayoutFitEmptyDoc : public TFrameTest {
 protected:
  CMainFrame Frame;
};
}  // namespace

TEST_F(LayoutFitEmptyDoc, ZoomToFitOnAnEmptyDocumentDoesNothing) {
  Frame.OnCreate();
  const int32_t normal = XOptions.ZoomNormal, layout = XOptions.ZoomLayout;
  EXPECT_EQ(Frame.ZoomToFit(0), 0);
  EXPECT_EQ(Frame.ZoomToFit(1), 0);
  EXPECT_EQ(XOptions.ZoomNormal, normal);
  EXPECT_EQ(XOptions.ZoomLayout, layout);
}

TEST_F(LayoutViewWindow, LayerViewFittingAndOptimalZoom) {
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_FALSE(Frame.IsLayoutView());
  // A selection made on another layer: Zoom to work region does nothing.
  const int32_t before = XOptions.ZoomNormal;
  gSelection.Rect = {10, 10, 60, 40};
  gSelection.Layer = gLayers->CurSlot + 1;
  EXPECT_EQ(Frame.ZoomToFit(1), 0);
  EXPECT_EQ(XOptions.ZoomNormal, before);
  gSelection.Rect = {};
  gSelection.Layer = SEL_WORK_UNITS;
  // A combined-method layer with a cell factor of 3: 300 %.
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  const TMaterial kept = layer.Material;
  layer.Material.MtMode = MT_COMBINED;
  layer.Material.CombM = 3;
  Frame.ZoomOptimal();
  EXPECT_EQ(XOptions.ZoomNormal, 300);
  layer.Material = kept;
}

// Outside the combined method the optimal zoom is the finished stone preview's 400 %, and the
// preview is shown with it; while the preview is still computed nothing changes.
TEST_F(LayoutViewWindow, OptimalZoomShowsTheFinishedStonePreview) {
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_FALSE(Frame.IsLayoutView());
  ASSERT_NE(gLayers->GetLyr(gLayers->CurSlot).Material.MtMode, MT_COMBINED);
  XOptions.IsExtViewEnable = 1;
  XOptions.IsExtView = 0;
  const int32_t before = XOptions.ZoomNormal;
  ASSERT_NE(before, 400);
  for (int state : {SP_RUNNING, SP_DONE}) {
    {
      std::lock_guard lock(gStonePreview.Lock);
      gStonePreview.State = state;
    }
    Frame.ZoomOptimal();
    EXPECT_EQ(XOptions.IsExtView, state == SP_DONE ? 1 : 0) << state;
    EXPECT_EQ(XOptions.ZoomNormal, state == SP_DONE ? 400 : before) << state;
  }
  std::lock_guard lock(gStonePreview.Lock);
  gStonePreview.State = SP_IDLE;
}

TEST_F(LayoutViewWindow, ResetWorkpieceAsksFirstWhenASurfaceScanIsLoaded) {
  AnswerModalsInTest();
  gDoc->Stone.Width = 3200000;
  SetSurfaceScanLoaded(true);
  QString told;
  {
    TModalAnswerer answer([&told](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) told = box->text();
      ClickButton(modal, QMessageBox::Cancel);
    });
    Frame.OnCommand(ID_RESET_WORKPIECE);
  }
  EXPECT_TRUE(told.startsWith("To continue command")) << told.toStdString();
  // Cancel: the workpiece stays.
  EXPECT_EQ(gDoc->Stone.Width, 3200000);
  SetSurfaceScanLoaded(false);
}

TEST_F(LayoutViewWindow, ThePointerTellsTheFrameHandle) {
  const QRect frame = LayoutFrameRect(View->LayoutScene());
  QTest::mouseMove(Port(), frame.center() + QPoint(2, 2));
  QTest::mouseMove(Port(), frame.center());
  EXPECT_EQ(Port()->cursor().shape(), Qt::SizeAllCursor);
  QTest::mouseMove(Port(), QPoint(frame.right(), frame.center().y()));
  EXPECT_EQ(Port()->cursor().shape(), Qt::SizeHorCursor);
  QTest::mouseMove(Port(), QPoint(frame.right(), frame.bottom()));
  EXPECT_EQ(Port()->cursor().shape(), Qt::SizeFDiagCursor);
  Frame.ToggleZeroPointMode();
  EXPECT_EQ(Port()->cursor().shape(), Qt::CrossCursor);
  Frame.ToggleZeroPointMode();
}

// With the crossing check on, a picture moved wholly off the workpiece turns the whole outline
// orange-red; back over the right edge only that edge's segment is listed, and the left edge
// takes the plain pen again.
TEST_F(LayoutViewWindow, APictureOffTheWorkpieceFlagsTheWholeOutline) {
  ASSERT_GT(gLayers->FrameCount, 0);
  ASSERT_GT(gDoc->StoneContour.size(), 2u);
  XOptions.IsStoneCrossCheck = 1;
  const TStoneInfo& st = gDoc->Stone;
  const auto leftEdge = [&] {
    QApplication::processEvents();
    return Port()->grab().toImage().pixel(ToClient(0, st.Height * 3 / 4));
  };
  PlaceImgFrame(st.Width + 200 * 16000, st.Height / 4);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  QTRY_VERIFY_WITH_TIMEOUT(gStoneCrossCheck.ShownWhole, 10000);
  EXPECT_EQ(gStoneCrossCheck.NShown, 0);
  EXPECT_TRUE(View->LayoutScene().CrossedWhole);
  EXPECT_EQ(leftEdge(), LAYOUT_CROSSED);

  PlaceImgFrame(st.Width - 16000 * 10, st.Height / 4);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_LAUNCH);
  QTRY_VERIFY_WITH_TIMEOUT(gStoneCrossCheck.NShown > 0, 10000);
  EXPECT_FALSE(gStoneCrossCheck.ShownWhole);
  EXPECT_FALSE(View->LayoutScene().CrossedWhole);
  EXPECT_EQ(leftEdge(), LAYOUT_OUTLINE);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
  EXPECT_FALSE(gStoneCrossCheck.HasWorker());
}

// A work region set by the Work-region panel shows in the layout view in its own colour; a
// selection of the layer's picture does not.
TEST_F(LayoutViewWindow, TheWorkRegionIsDrawnOverTheWorkpiece) {
  const TStoneInfo& st = gDoc->Stone;
  const int32_t l = st.Width / 2 + 16000 * 20, t = st.Height / 2 + 16000 * 40;
  const int32_t r = st.Width - 16000 * 40, b = st.Height - 16000 * 40;
  gSelection.Layer = SEL_WORK_UNITS;
  gSelection.Rect = {l, t, r, b};
  View->UpdateView(0);
  QApplication::processEvents();
  ASSERT_TRUE(View->LayoutScene().Region.has_value());
  const QImage img = Port()->grab().toImage();
  const QPoint leftMid = ToClient(l, (t + b) / 2) - QPoint(1, 0);
  EXPECT_EQ(img.pixel(leftMid), LAYOUT_REGION);
  EXPECT_EQ(img.pixel(leftMid + QPoint(5, 0)), WorkpieceFillColour(1));

  gSelection.Layer = gLayers->CurSlot;
  gSelection.Rect = {1, 1, 40, 40};
  View->UpdateView(0);
  QApplication::processEvents();
  // The current layer's selection shows over its picture in the other kind's colour.
  const TLayoutScene sc = View->LayoutScene();
  ASSERT_TRUE(sc.Region.has_value());
  EXPECT_TRUE(sc.RegionOfLayer);
  const QImage shown = Port()->grab().toImage();
  EXPECT_EQ(shown.pixel(leftMid), WorkpieceFillColour(1));
  const QRect outline = LayoutRegionOutline(sc);
  EXPECT_EQ(shown.pixel(outline.left(), outline.center().y()), LAYOUT_LAYER_SEL);
}

// The scanned surface over the workpiece: red where the grid has heights, the workpiece as it is
// beyond the grid, and nothing with the scan grid switched off.
TEST_F(LayoutViewWindow, TheScannedSurfaceIsTintedOverTheWorkpiece) {
  XOptions.IsMillScanGridOn = 1;
  XOptions.IsMillShowZScan = 1;
  XOptions.IsMillShowZScanAllImg = 0;
  // 11 x 11 points 10 mm apart from (250, 350) mm, clear of the frame and the centre lines.
  TTestScanGrid grid(250000, 350000, 11, 11, 10000);
  grid.Fill([](int c, int) { return 100 * c; });
  View->UpdateView(VIEW_EVERYTHING);
  QApplication::processEvents();
  const auto at = [&](int64_t xMm, int64_t yMm) {
    return Port()->grab().toImage().pixelColor(ToClient(xMm * 16000, yMm * 16000));
  };
  const QColor tinted = at(320, 420);
  EXPECT_GE(tinted.red() - tinted.green(), 35) << "red over the scanned surface";
  EXPECT_TRUE(View->HasScanSurfaceBitmap());
  EXPECT_EQ(at(320, 500), QColor::fromRgba(WorkpieceFillColour(1))) << "the workpiece beyond the grid";

  XOptions.IsMillScanGridOn = 0;
  View->UpdateView(VIEW_EVERYTHING);
  QApplication::processEvents();
  EXPECT_EQ(at(320, 420), QColor::fromRgba(WorkpieceFillColour(1))) << "nothing with the scan grid off";
}

// In the layout edit mode a drag draws the work region on the 0.1 mm grid, over the frame
// without moving it, and the rulers turn green; a click without a drag leaves no region.
TEST_F(LayoutViewWindow, TheLayoutEditModeDrawsTheWorkRegion) {
  const int32_t frameX = gLayers->FrameX, frameY = gLayers->FrameTop;
  SetLayoutEditMode(true);
  ASSERT_TRUE(gSelection.IsLayoutEditMode);
  EXPECT_TRUE(View->LayoutScene().EditMode);
  const QPoint from = LayoutFrameRect(View->LayoutScene()).center();
  const QPoint to = ToClient(300 * 16000, 450 * 16000);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(Port(), (from + to) / 2);
  QTest::mouseMove(Port(), to);
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(gLayers->FrameX, frameX);
  EXPECT_EQ(gLayers->FrameTop, frameY);
  ASSERT_EQ(gSelection.Layer, SEL_WORK_UNITS);
  const TRect r = gSelection.Rect;
  for (const int32_t edge : {r.left, r.top, r.right, r.bottom}) EXPECT_EQ(edge % 1600, 0) << edge;
  const double px = 1 / gViewMapping.Scale;
  EXPECT_NEAR(r.right, 300 * 16000, px + 1600);
  EXPECT_NEAR(r.bottom, 450 * 16000, px + 1600);
  EXPECT_LT(r.left, r.right);
  EXPECT_LT(r.top, r.bottom);
  QApplication::processEvents();
  const QImage img = Port()->grab().toImage();
  EXPECT_EQ(img.pixel(ToClient(r.right, (r.top + r.bottom) / 2) - QPoint(1, 0)), LAYOUT_REGION);

  const QPoint at = ToClient(350 * 16000, 100 * 16000);
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_TRUE(gSelection.Rect == TRect{});
  EXPECT_FALSE(View->LayoutScene().Region.has_value());
  SetLayoutEditMode(false);
  EXPECT_FALSE(View->LayoutScene().EditMode);
}

// Shift and a drag from inside the region moves it by whole grid steps; from its right edge
// the right edge follows onto the grid and the left stays.
TEST_F(LayoutViewWindow, ShiftTakesTheWorkRegionByAHandleInTheLayoutEditMode) {
  SetLayoutEditMode(true);
  gSelection.Layer = SEL_WORK_UNITS;
  gSelection.Rect = {100 * 16000, 200 * 16000, 200 * 16000, 300 * 16000};
  const TRect start = gSelection.Rect;
  const QPoint inside = ToClient(150 * 16000, 250 * 16000);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::ShiftModifier, inside);
  QTest::mouseMove(Port(), inside + QPoint(10, 5));
  QTest::mouseMove(Port(), inside + QPoint(20, 10));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ShiftModifier, inside + QPoint(20, 10));
  const TRect moved = gSelection.Rect;
  EXPECT_EQ(moved.right - moved.left, start.right - start.left);
  EXPECT_EQ(moved.bottom - moved.top, start.bottom - start.top);
  EXPECT_EQ((moved.left - start.left) % 1600, 0);
  const double px = 1 / gViewMapping.Scale;
  // Each of the two steps moves by whole grid steps from where the last one left the mouse:
  // at most half a step off each.
  EXPECT_NEAR(moved.left - start.left, 20 * px, 1600);
  EXPECT_NEAR(moved.top - start.top, 10 * px, 1600);

  const QPoint edge = ToClient(moved.right, (moved.top + moved.bottom) / 2);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::ShiftModifier, edge);
  QTest::mouseMove(Port(), edge + QPoint(15, 0));
  QTest::mouseMove(Port(), edge + QPoint(30, 7));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::ShiftModifier, edge + QPoint(30, 7));
  const TRect grown = gSelection.Rect;
  EXPECT_EQ(grown.left, moved.left);
  EXPECT_EQ(grown.top, moved.top);
  EXPECT_EQ(grown.bottom, moved.bottom);
  EXPECT_EQ(grown.right % 1600, 0);
  EXPECT_NEAR(grown.right - moved.right, 30 * px, px + 1600);
  SetLayoutEditMode(false);
}

// While the mouse draws it the work region is XORed onto the workpiece; once let go it takes its
// own colour.
TEST_F(LayoutViewWindow, TheRegionIsXoredWhileItIsDrawn) {
  SetLayoutEditMode(true);
  // Clear of the image frame and the centre lines.
  const QPoint from = ToClient(250 * 16000, 350 * 16000);
  const QPoint to = ToClient(320 * 16000, 450 * 16000);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(Port(), (from + to) / 2);
  QTest::mouseMove(Port(), to);
  QApplication::processEvents();
  const TRect r = gSelection.Rect;
  const QPoint edge = ToClient(r.right, (r.top + r.bottom) / 2) - QPoint(1, 0);
  const QRgb fill = WorkpieceFillColour(1);
  EXPECT_EQ(Port()->grab().toImage().pixel(edge) & 0xFFFFFF, (fill ^ LAYOUT_REGION) & 0xFFFFFF);
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
  EXPECT_EQ(Port()->grab().toImage().pixel(edge), LAYOUT_REGION);
  SetLayoutEditMode(false);
}

// Space held over the workpiece and a drag pan the layout view; the arrows scroll 40 pixels.
TEST_F(LayoutViewWindow, SpaceAndADragPanTheLayoutView) {
  XOptions.ZoomLayout = 400;
  View->UpdateView(VIEW_EVERYTHING);
  QApplication::processEvents();
  ASSERT_GT(View->horizontalScrollBar()->maximum(), 100);
  ASSERT_GT(View->verticalScrollBar()->maximum(), 100);
  // Scrolled in a little, with room either way; the point lies in the mapped rectangle, which
  // at this zoom is the client area's size from the mapped corner.
  const TViewMapping& m = gViewMapping;
  View->ScrollTo({40, 40});
  const TViewPoint start = View->ScrollPos();
  ASSERT_EQ(start, (TViewPoint{40, 40}));
  const QPoint at(m.Left - start.x + 100, m.Top - start.y + 100);
  QTest::mouseMove(Port(), at + QPoint(3, 3));
  QTest::mouseMove(Port(), at);
  QTest::keyPress(View, Qt::Key_Space);
  EXPECT_EQ(Port()->cursor().shape(), Qt::OpenHandCursor);
  QTest::mousePress(Port(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseMove(Port(), at - QPoint(30, 20));
  QTest::mouseRelease(Port(), Qt::LeftButton, Qt::NoModifier, at - QPoint(30, 20));
  EXPECT_EQ(View->ScrollPos(), (TViewPoint{start.x + 30, start.y + 20}));
  QTest::keyPress(View, Qt::Key_Left);
  EXPECT_EQ(View->ScrollPos(), (TViewPoint{start.x - 10, start.y + 20}));
  QTest::keyRelease(View, Qt::Key_Space);
  // Panning over: the image frame stays where it was through all this.
  QTest::keyPress(View, Qt::Key_Left);
  EXPECT_EQ(View->ScrollPos(), (TViewPoint{start.x - 10, start.y + 20}));
}

// In the edge-scan mode the pane reads the place without a height, or with pixel coordinates
// on the scan cell under the mouse.
TEST_F(LayoutViewWindow, TheEdgeScanModeReadsThePlaceOrTheCell) {
  TEScan scan;
  scan.ScanStepX = 1600;
  scan.ScanStepY = 3200;
  gEScan = &scan;
  XOptions.IsMillScanGridOn = 1;
  const int px = gViewMapping.Left + static_cast<int>(std::ceil(1600000 * gViewMapping.Scale));
  const int py = gViewMapping.Top + static_cast<int>(std::ceil(800000 * gViewMapping.Scale));
  const TViewPoint s = View->ScrollPos();
  const QPoint client(px - s.x, py - s.y);
  const double mkmX = std::round((px - gViewMapping.Left) / (gViewMapping.Scale * 16)) + gViewMapping.WorkOrgX / 16.0;
  const double mkmY = std::round((py - gViewMapping.Top) / (gViewMapping.Scale * 16)) + gViewMapping.WorkOrgY / 16.0;
  XOptions.IsPixCoords = 0;
  // The pointer may stand there from an earlier test: it comes from elsewhere, so it moves.
  QTest::mouseMove(Port(), client + QPoint(3, 3));
  QTest::mouseMove(Port(), client);
  EXPECT_EQ(Pane(), QString::asprintf("%.1f : %.1f", mkmX / 1000, mkmY / 1000));
  XOptions.IsInches = 1;
  QTest::mouseMove(Port(), client + QPoint(0, 1));
  QTest::mouseMove(Port(), client);
  EXPECT_EQ(Pane(), QString::asprintf("%.4f : %.4f", mkmX / 25400, mkmY / 25400));
  XOptions.IsPixCoords = 1;
  QTest::mouseMove(Port(), client + QPoint(0, 1));
  QTest::mouseMove(Port(), client);
  const int64_t ux = std::llround((px - gViewMapping.Left) / gViewMapping.Scale) + gViewMapping.WorkOrgX;
  const int64_t uy = std::llround((py - gViewMapping.Top) / gViewMapping.Scale) + gViewMapping.WorkOrgY;
  EXPECT_EQ(Pane(), QString::asprintf(" %lld : %lld", static_cast<long long>(ux / 1600), static_cast<long long>(uy / 3200)));
  gEScan = nullptr;
}

// With Ctrl the zero point snaps to a corner of the work region as well.
TEST_F(LayoutViewWindow, CtrlClickSnapsTheZeroPointToTheWorkRegion) {
  gSelection.Layer = SEL_WORK_UNITS;
  gSelection.Rect = {250 * 16000, 350 * 16000, 320 * 16000, 450 * 16000};
  Frame.ToggleZeroPointMode();
  QTest::mouseClick(Port(), Qt::LeftButton, Qt::ControlModifier, ToClient(320 * 16000, 350 * 16000) + QPoint(6, -5));
  EXPECT_EQ(gDoc->Stone.ZeroKind, 0);
  EXPECT_EQ(gDoc->Stone.ZeroX, 320 * 16000);
  EXPECT_EQ(gDoc->Stone.ZeroY, 350 * 16000);
  Frame.ToggleZeroPointMode();
}

// The selection of a combined-cell layer counts cells of the method's size; on a cylinder a row
// covers the arc its step turns. Both show over the layer where it lies.
TEST_F(LayoutViewWindow, CellAndCylinderSelectionsShowWhereTheyLie) {
  TLayer& layer = gLayers->GetLyr(gLayers->CurSlot);
  const TMaterial kept = layer.Material;
  XOptions.IsHiResComb = 0;
  gSelection.Layer = gLayers->CurSlot;
  gSelection.Rect = {2, 2, 10, 12};
  const double f = gLayers->IsTransform && ((gLayers->FrameMask >> gLayers->CurSlot) & 1u) ? gLayers->TransformScale : 1.0;
  const auto shown = [&] {
    const std::optional<QRect> r = View->LayoutScene().Region;
    return r ? TRect{r->left(), r->top(), r->right() + 1, r->bottom() + 1} : TRect{};
  };
  const double step = layer.Material.CpStep;
  TRect want;
  ASSERT_TRUE(LayerSelViewRect(gViewMapping, {2, 2, 10, 12}, layer.X, layer.Y, step, step, f, want));
  EXPECT_EQ(shown(), want);

  layer.Material.MtMode = MT_COMBINED;
  layer.Material.CombM = 3;
  ASSERT_TRUE(LayerSelViewRect(gViewMapping, {6, 6, 30, 36}, layer.X, layer.Y, step, step, f, want));
  EXPECT_EQ(shown(), want);
  layer.Material = kept;

  XOptions.IsCylMode = 1;
  // Fine rotary steps: a row counts at most 255 of them, less than its own height.
  XOptions.YStepsRound = 1000000;
  XOptions.CylDiam = 80;
  ASSERT_TRUE(IsCylinderY());
  const double rowY = CylinderSurfaceMm(step / 16000.0) * 16000.0;
  ASSERT_NE(std::lround(rowY), std::lround(step));
  ASSERT_TRUE(LayerSelViewRect(gViewMapping, {2, 2, 10, 12}, layer.X, layer.Y, step, rowY, f, want));
  EXPECT_EQ(shown(), want);
  XOptions.IsCylMode = 0;
}

// In the input-contour mode one point fits a 200 mm square around it into the window, on the
// 4000 mm field around the work zero, and is brought to the middle of the view; Zoom to work
// region does the same.
TEST_F(LayoutViewWindow, TheInputContourModeFitsItsPoint) {
  gICont = std::make_unique<TICont>();
  gICont->Points = {Txy{0, 0}};
  Frame.Zoom().SetContourModes(true);
  View->UpdateView(VIEW_EVERYTHING);
  EXPECT_EQ(gViewMapping.WorkOrgX, CONTOUR_FIELD_ORIGIN);
  EXPECT_EQ(Frame.ZoomToFit(1), 1);
  QApplication::processEvents();
  // The square's side takes the window's smaller side, less the margins, within a few pixels.
  const TViewPoint client = View->ClientSize();
  const double side = 3200000 * gViewMapping.Scale;
  const int usable = std::min(client.x, client.y);
  EXPECT_GT(side, usable * 0.85);
  EXPECT_LE(side, usable);
  // The scroll bars the zoom brought took their room after the first fit: fitted again, the
  // point is in the middle, and a further fit changes nothing.
  Frame.ZoomToFit(0);
  QApplication::processEvents();
  EXPECT_EQ(Frame.ZoomToFit(0), 0);
  const TViewPoint now = View->ClientSize(), scroll = View->ScrollPos();
  EXPECT_NEAR(gViewMapping.ToView(0, 0) - scroll.x, now.x / 2, 2);
  EXPECT_NEAR(gViewMapping.ToView(1, 0) - scroll.y, now.y / 2, 2);
  gICont.reset();
  Frame.Zoom().SetContourModes(false);
  View->UpdateView(VIEW_EVERYTHING);
  EXPECT_EQ(gViewMapping.WorkOrgX, 0);
}

// The halftone refresh makes or frees the overlay buffer by the switch, and outside the layout
// view renders the layer's working picture anew.
TEST_F(LayoutViewWindow, RefreshHalftoneViewFollowsTheSwitch) {
  XOptions.IsShowHalftones = 0;
  Frame.RefreshHalftoneView();
  EXPECT_FALSE(gScreenBufs.Overlay.IsAllocated());
  XOptions.IsShowHalftones = 1;
  gScreenBufs.IsRenderRequest = false;
  Frame.RefreshHalftoneView();
  EXPECT_TRUE(gScreenBufs.Overlay.IsAllocated());
  // The layout view shows no working picture: nothing is rendered.
  EXPECT_FALSE(gScreenBufs.IsRenderRequest);
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_FALSE(Frame.IsLayoutView());
  ASSERT_TRUE(gLayers->GetLyr(gLayers->CurSlot).WorkImg.IsMapped());
  QApplication::processEvents();
  gScreenBufs.IsRenderRequest = false;
  Frame.RefreshHalftoneView();
  EXPECT_TRUE(gScreenBufs.IsRenderRequest);
}

// Zoomed in and scrolled to the workpiece's far corner, the pane still reads the place.
TEST_F(LayoutViewWindow, ThePaneReadsThePlaceWhenZoomedIn) {
  XOptions.ZoomLayout = 400;
  View->UpdateView(VIEW_EVERYTHING);
  QApplication::processEvents();
  View->ScrollTo({View->horizontalScrollBar()->maximum(), View->verticalScrollBar()->maximum()});
  const TStoneInfo& st = gDoc->Stone;
  const QPoint at = ToClient(st.Width - 16000 * 5, st.Height - 16000 * 5);
  ASSERT_TRUE(Port()->rect().contains(at));
  QTest::mouseMove(Port(), at - QPoint(3, 3));
  QTest::mouseMove(Port(), at);
  const TViewPoint s = View->ScrollPos();
  const double mmX = std::round((at.x() + s.x - gViewMapping.Left) / (gViewMapping.Scale * 16)) / 1000;
  const double mmY = std::round((at.y() + s.y - gViewMapping.Top) / (gViewMapping.Scale * 16)) / 1000;
  EXPECT_EQ(Pane(), QString::asprintf("%.1f : %.1f", mmX, mmY));
  EXPECT_NEAR(mmX, 395, 1);
}

// The zero-point mouse mode and the layout edit mode never hold together: turning either on
// turns the other off. Leaving the layout view ends both, and outside it the zero-point mode
// does not come on.
TEST_F(LayoutViewWindow, TheZeroPointModeAndTheLayoutEditModeTakeTurns) {
  Frame.ToggleZeroPointMode();
  ASSERT_TRUE(Frame.IsZeroPointMode());
  SetLayoutEditMode(true);
  EXPECT_TRUE(gSelection.IsLayoutEditMode);
  EXPECT_FALSE(Frame.IsZeroPointMode());
  Frame.OnCommand(ID_SET_ZERO_POINT_MANUALLY);
  EXPECT_TRUE(Frame.IsZeroPointMode());
  EXPECT_FALSE(gSelection.IsLayoutEditMode);

  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_FALSE(Frame.IsLayoutView());
  EXPECT_FALSE(Frame.IsZeroPointMode());
  EXPECT_EQ(Port()->cursor().shape(), Qt::ArrowCursor);
  Frame.ToggleZeroPointMode();
  EXPECT_FALSE(Frame.IsZeroPointMode());
  Frame.OnCommand(ID_LAYOUT_VIEW);
  ASSERT_TRUE(Frame.IsLayoutView());
  EXPECT_FALSE(Frame.IsZeroPointMode());
  EXPECT_FALSE(gSelection.IsLayoutEditMode);
}

// While the Frames panel shows the contour over a vector layer, F8 says that view exists only
// in the layout view, and the layout view stays.
TEST_F(LayoutViewWindow, F8StaysWhileTheFramesPanelShowsAVectorLayersContour) {
  // The contour takes in the picture's trace, whose build the opening started.
  ASSERT_TRUE(WaitTraceBuilt());
  const int slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
  ASSERT_GE(slot, 0);
  TLayer& v = gLayers->GetLyr(slot);
  v.Flags |= LF_VISIBLE;
  v.Material.MtMode = MT_VECTOR;
  v.VecPath = std::make_shared<TVecPath>();
  v.VecPath->points = {{0, 0}, {5000, 0}, {5000, 5000}, {0, 5000}, {0, 0}};
  v.VecPath->types = {0, 1, 1, 1, 1};
  v.VecW = v.VecH = 5000;
  v.SrcPath = Home.Path + "/square.kvx";
  ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true));
  ASSERT_TRUE(Frame.Panels().ShowToolDlg(PANEL_FRAMES, true));
  TFramePanel* frames = OpenFramePanelCore();
  ASSERT_NE(frames, nullptr);
  ASSERT_TRUE(frames->SelectTrace(FRAME_CHOICE_CONTOUR, true));
  TScriptedUi ui;
  ui.Answer(IDOK);
  Frame.OnCommand(ID_LAYOUT_VIEW);
  EXPECT_TRUE(Frame.IsLayoutView());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "Vector images contour view works in workpiece preview mode only");
  EXPECT_EQ(ui.Shown()[0].Caption, "Warning");

  // Over the picture the same panel lets the layout view go.
  ASSERT_TRUE(gLayers->SetCurLyr(0, true));
  Frame.OnCommand(ID_LAYOUT_VIEW);
  EXPECT_FALSE(Frame.IsLayoutView());
  EXPECT_EQ(ui.Shown().size(), 1u);
  Frame.Panels().ShowToolDlg(PANEL_FRAMES, false);
}

// The full-screen legend shows over the layer view: the layout view goes first.
TEST_F(LayoutViewWindow, FullScreenLeavesTheLayoutViewFirst) {
  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 1);
  EXPECT_FALSE(Frame.IsLayoutView());
  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 0);
  EXPECT_FALSE(Frame.IsLayoutView());
}

// A pending scaling of the image frame is decided before the layout view goes: Cancel keeps it
// pending and the layout view stays; No gives it up and the view goes. The transform mode itself
// ends the layout edit mode.
TEST_F(LayoutViewWindow, F8AsksForAPendingScalingAndCancelStays) {
  // The transform mode takes the mouse from the layout edit mode.
  SetLayoutEditMode(true);
  gLayers->SetTransformMode(true);
  EXPECT_FALSE(gSelection.IsLayoutEditMode);
  gLayers->TransformScale = 1.5;
  TScriptedUi ui;
  ui.Answer(IDCANCEL);
  Frame.OnCommand(ID_LAYOUT_VIEW);
  EXPECT_TRUE(Frame.IsLayoutView());
  EXPECT_TRUE(gLayers->IsTransform);
  ASSERT_EQ(ui.Shown().size(), 1u);
  ui.Answer(IDNO);
  Frame.OnCommand(ID_LAYOUT_VIEW);
  EXPECT_FALSE(Frame.IsLayoutView());
  EXPECT_FALSE(gLayers->IsTransform);
  EXPECT_EQ(ui.Shown().size(), 2u);
}

namespace {

// A current vector layer in the layout view: a 200 x 100 mm rectangle with a line across its
// middle, drawn in red.
class LayoutVectorLayer : public LayoutViewWindow {
 protected:
  void SetUp() override {
    LayoutViewWindow::SetUp();
    if (HasFatalFailure()) return;
    Slot = gLayers->NewLyr(gLayers->Count, LF_VECTOR);
    ASSERT_GE(Slot, 0);
    TLayer& v = Layer();
    v.Flags |= LF_VISIBLE;
    v.Material.MtMode = MT_VECTOR;
    v.VecPath = std::make_shared<TVecPath>();
    v.VecPath->points = {{0, 0}, {200000, 0}, {200000, 100000}, {0, 100000},
                         {0, 0}, {0, 50000},  {200000, 50000}};
    v.VecPath->types = {kPathPointTypeStart, kPathPointTypeLine, kPathPointTypeLine,
                        kPathPointTypeLine,  kPathPointTypeLine, kPathPointTypeStart,
                        kPathPointTypeLine};
    v.VecW = 200000;
    v.VecH = 100000;
    v.SrcPath = Home.Path + "/rectangle.kvx";
    v.SetColor(0xFF0000);
    gLayers->SetDrawKey(Slot, true, -1);
    ASSERT_TRUE(gLayers->SetCurLyr(gLayers->GetLyrPos(Slot), true));
    gLayers->SetImgFrameLyrs();
    PlaceImgFrame(50 * 16000, 50 * 16000);
    View->UpdateView(VIEW_EVERYTHING);
  }
  void TearDown() override {
    PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
    LayoutViewWindow::TearDown();
  }
  TLayer& Layer() { return gLayers->GetLyr(Slot); }
  // Whether a red pixel of the drawing shows within a pixel of the point (micrometres on the
  // layer).
  bool RedNear(int32_t x, int32_t y) {
    QApplication::processEvents();
    const QImage img = Port()->grab().toImage();
    const QPoint at = ToClient(Layer().X + x * 16, Layer().Y + y * 16);
    for (int dy = -1; dy <= 1; ++dy) {
      if (!img.rect().contains(at + QPoint(0, dy))) continue;
      const QRgb c = img.pixel(at + QPoint(0, dy));
      if (qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100) return true;
    }
    return false;
  }

  int Slot = -1;
};

}  // namespace

// The drawing shows where it lies on the workpiece, only along its lines (its line across the
// middle, clear of the image frame's outline).
TEST_F(LayoutVectorLayer, TheDrawingShowsInTheLayoutView) {
  EXPECT_TRUE(RedNear(100000, 50000));
  EXPECT_FALSE(RedNear(100000, 25000));
  ASSERT_NE(Layer().Preview, nullptr);
  // Zoomed in, the preview is drawn again for the finer scale.
  const double coarse = Layer().PreviewScale;
  ViewServices().SetZoom(200);
  EXPECT_TRUE(RedNear(100000, 50000));
  EXPECT_LT(Layer().PreviewScale, coarse * 0.6);
}

// The current vector layer has a safety outline around its drawing, and over the workpiece's
// right edge the crossing check lists that edge.
TEST_F(LayoutVectorLayer, ItsSafetyOutlineCrossesTheWorkpieceEdge) {
  XOptions.IsStoneCrossCheck = 1;
  const TStoneInfo& st = gDoc->Stone;
  PlaceImgFrame(st.Width - 100 * 16000, 50 * 16000);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  const std::vector<Txy>& outline = PictContourDriver().Outline();
  ASSERT_GT(outline.size(), 3u);
  int32_t left = outline[0].x, right = left;
  for (const Txy& p : outline) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
  }
  // The drawing and the margins, plus the few preview pixels the contour stands off its lines.
  const double margins = (XOptions.StoneSafeLeft + XOptions.StoneSafeRight) / 16.0;
  const double cell = Layer().PreviewScale;
  EXPECT_GE(right - left, 200000 + margins - cell);
  EXPECT_LE(right - left, 200000 + margins + 5 * cell);
  EXPECT_FALSE(View->LayoutScene().PicOutline.empty());
  QTRY_VERIFY_WITH_TIMEOUT(gStoneCrossCheck.NShown > 0, 10000);
  EXPECT_FALSE(gStoneCrossCheck.ShownWhole);
  EXPECT_FALSE(View->LayoutScene().CrossedSegments.empty());
}
