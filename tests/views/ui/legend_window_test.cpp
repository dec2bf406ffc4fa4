// The full-screen legend in the real main frame on the offscreen platform: F5 switches the
// full-screen flag with the panels hidden and back, the 2D view draws the legend over the
// bottom-left corner of the picture while it is on, and the arrow keys, "+" and F7 reach it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QTest>
#include <string>

#include "common/options/options_record.h"
#include "common/ui/tool_dlg.h"
#include "document/layers/layer_table.h"
#include "materials/legend/legend_state.h"
#include "materials/legend/legend_values.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/legend_paint.h"

namespace {

constexpr QRgb kOtherFields = qRgb(0x60, 0xD8, 0xFF);
constexpr QRgb kActiveField = qRgb(0xFF, 0x60, 0x00);

class TTestMaterialsPanel final : public CToolDlg {
 public:
  TTestMaterialsPanel() : CToolDlg(PANEL_TONES, "Material") { setMinimumSize(200, 120); }
  void UpdateEnable() override {}
  void Refresh(int) override {}
};

class LegendWindow : public TFrameTest {
 protected:
  void SetUp() override {
    ResetLegend();
    Frame.OnCreate();
    XOptions.IsExtView = 0;
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    // A mid-grey picture: neither legend colour is in it.
    const std::string picture = Home.Path + "/grey.bmp";
    ASSERT_TRUE(WritePicture(picture, 800, 600, [](int, int) { return uint8_t{128}; }));
    Frame.OpenStartDocument(picture);
    View = Frame.GetMainView();
    ASSERT_NE(View, nullptr);
    Frame.Panels().SetFactory(
        [](int index) -> CToolDlg* { return index == PANEL_TONES ? new TTestMaterialsPanel : nullptr; });
    Frame.OnIdleStep();
    QApplication::processEvents();
  }
  void TearDown() override {
    XOptions.IsFullScreen = 0;
    ResetLegend();
  }

  QImage Grab() { return View->viewport()->grab().toImage(); }
  // Pixels of the colour inside the rectangle.
  static int Count(const QImage& img, QRect r, QRgb colour) {
    r = r.intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if ((img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  }

  CMainFrame Frame;
  CKweltView* View = nullptr;
};

TEST_F(LegendWindow, F5SwitchesFullScreenWithThePanelsHiddenAndDrawsTheLegend) {
  // The first showing of a fresh home stacks the Materials panel with the others.
  ASSERT_TRUE(Frame.Panels().IsOpen(PANEL_TONES));
  QImage img = Grab();
  EXPECT_EQ(Count(img, img.rect(), kOtherFields), 0);

  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 1);
  EXPECT_FALSE(Frame.Panels().IsOpen(PANEL_TONES));
  EXPECT_EQ(QString::fromStdString(gLegend.Fields[LEG_AMAX].Text).left(6), "Amax= ");
  QApplication::processEvents();
  img = Grab();
  // The fields lie in the lowest 71 points of the view, from its left edge; the active one is
  // Amax.
  const int h = img.height();
  const QRect legend(0, h - 100, 700, 100);
  EXPECT_GT(Count(img, legend, kOtherFields), 20);
  EXPECT_GT(Count(img, legend, kActiveField), 20);
  EXPECT_EQ(Count(img, QRect(0, 0, img.width(), h - 110), kOtherFields), 0);
  EXPECT_EQ(Count(img, QRect(0, 0, img.width(), h - 110), kActiveField), 0);
  // A new value keeps the field's rectangle: the legend does not change width.
  const QRect a2 = LegendFieldRect(gLegend.Fields[LEG_A2], View->viewport()->size());
  FormatInfoField(1.5, LEG_A2, false);
  EXPECT_EQ(LegendFieldRect(gLegend.Fields[LEG_A2], View->viewport()->size()), a2);
  // The zoom field follows the view's zoom.
  Frame.OnCommand(ID_ZOOM_200);
  EXPECT_EQ(gLegend.Fields[LEG_ZOOM].Text, "x200%");
  // The active colour is Amax's, within its rectangle.
  const QRect amax = LegendFieldRect(gLegend.Fields[LEG_AMAX], View->viewport()->size());
  EXPECT_EQ(Count(img, amax, kActiveField), Count(img, legend, kActiveField));

  Frame.OnCommand(ID_FULL_SCREEN);
  EXPECT_EQ(XOptions.IsFullScreen, 0);
  EXPECT_TRUE(Frame.Panels().IsOpen(PANEL_TONES));
  QApplication::processEvents();
  img = Grab();
  EXPECT_EQ(Count(img, img.rect(), kOtherFields), 0);
  EXPECT_EQ(Count(img, img.rect(), kActiveField), 0);
}

TEST_F(LegendWindow, KeysOfTheViewAndF7MoveTheActiveFieldInFullScreen) {
  Frame.OnCommand(ID_FULL_SCREEN);
  ASSERT_EQ(XOptions.IsFullScreen, 1);
  View->setFocus();
  // An impact machine: Amax is the last field the keys reach.
  QTest::keyClick(View, Qt::Key_Right);
  EXPECT_EQ(gLegend.Active, LEG_AMAX);
  QTest::keyClick(View, Qt::Key_Left);
  EXPECT_EQ(gLegend.Active, LEG_A2);
  Frame.OnCommand(ID_SET_A2_AMAX);
  EXPECT_EQ(gLegend.Active, LEG_AMAX);
  QTest::keyClick(View, Qt::Key_Plus);
  EXPECT_FALSE(gLegend.Coarse);
  // Up writes the new Amax into the current layer's material.
  const int before = gLayers->GetLyr(gLayers->CurSlot).Material.AC_A.SetP_Amax;
  QTest::keyClick(View, Qt::Key_Up);
  EXPECT_EQ(gLayers->GetLyr(gLayers->CurSlot).Material.AC_A.SetP_Amax, before + 10);

  // Outside full screen F7 belongs to the Materials panel, which opens, and the arrows to the
  // view's selection again.
  Frame.OnCommand(ID_FULL_SCREEN);
  Frame.OnCommand(ID_SET_A2_AMAX);
  EXPECT_EQ(gLegend.Active, LEG_AMAX);
  EXPECT_TRUE(Frame.Panels().IsOpen(PANEL_TONES));
  QTest::keyClick(View, Qt::Key_Left);
  EXPECT_EQ(gLegend.Active, LEG_AMAX);
}

}  // namespace
