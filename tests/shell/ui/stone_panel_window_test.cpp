// The Workpiece panel in the real main window over an opened picture: opened from its menu item,
// sizing and placing the picture, the zero-point anchor and the crossing check's colour.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/seams/pict_contour_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "shell/ui/stone_dlg_bar.h"
#include "shell/ui/tool_panels.h"
#include "shell/workpiece_shape.h"
#include "support/picture_files.h"
#include "support/scripted_ui.h"
#include "trace/workpiece/stone_panel_values.h"

namespace {

// A 4 x 2 pixel picture of 25 mm cells: 100 x 50 mm, engraved all over.
constexpr int kSpImgWidth = 4, kSpImgHeight = 2;
constexpr int32_t kSpCell = 25 * FINE_PER_MM;

class StonePanelWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsInches = 0;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string folder = Home.Path + "/stone_panel";
    std::filesystem::create_directories(folder);
    const std::string picture = folder + "/slab.bmp";
    ASSERT_TRUE(WritePicture(picture, kSpImgWidth, kSpImgHeight, [](int, int) { return 255; }));
    {
      AnswerModalsInTest();
      TScriptedUi ui;
      ui.ChooseFile(picture);
      Trigger(ID_FILE_OPEN);
    }
    TLayer* l = gLayers->GetLyrAt(-1);
    ASSERT_NE(l, nullptr);
    l->Material.CpStep = kSpCell;
    gLayers->SetImgFrameLyrs();
    // The Workpiece panel belongs to the layout view.
    ASSERT_TRUE(Frame.SetLayoutView(true));
    Trigger(ID_PANEL_WORKPIECE);
    Panel = qobject_cast<CStoneDlgBar*>(Frame.Panels().Panel(PANEL_STONE));
    ASSERT_NE(Panel, nullptr);
  }

  // The command as the user reaches it: its menu item, which must be offered.
  void Trigger(int id) {
    QAction* a = Frame.Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    Frame.Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    a->trigger();
  }
  std::string Text(int id) const { return Panel->Edit(id)->text().toStdString(); }
  // Types the value into the edit and leaves it with Enter.
  void Type(int id, const char* text) {
    CLstEdit* e = Panel->Edit(id);
    e->setFocus();
    e->setText(text);
    QTest::keyClick(e, Qt::Key_Return);
  }
  std::string ZeroText() const {
    return Panel->LightButton(STONE_ID_ZERO_POS)->Look().Text.toStdString();
  }

  CMainFrame Frame;
  CStoneDlgBar* Panel = nullptr;
};

}  // namespace

TEST_F(StonePanelWindow, MaxSizeFillsTheWorkpieceWidthAtItsTopLeftCorner) {
  EXPECT_EQ(Text(STONE_ID_WIDTH), "100.0");
  EXPECT_EQ(Text(STONE_ID_HEIGHT), "50.0");
  EXPECT_FALSE(Panel->LightButton(STONE_ID_APPLY_SIZE)->isEnabled());
  TScriptedUi ui;
  Panel->Button(STONE_ID_MAX_SIZE)->click();
  EXPECT_EQ(Text(STONE_ID_WIDTH), "400.0");
  EXPECT_EQ(Text(STONE_ID_HEIGHT), "200.0");
  EXPECT_EQ(Text(STONE_ID_LEFT), "0.0");
  EXPECT_EQ(Text(STONE_ID_TOP), "0.0");
  EXPECT_EQ(Text(STONE_ID_RIGHT), "0.0");
  EXPECT_EQ(Text(STONE_ID_BOTTOM), "400.0");
  // The scaling waits for its confirmation; the crossing check cannot be switched meanwhile.
  EXPECT_TRUE(gLayers->IsTransform);
  EXPECT_TRUE(Panel->LightButton(STONE_ID_APPLY_SIZE)->isEnabled());
  EXPECT_FALSE(Panel->LightButton(STONE_ID_CROSS_CHECK)->isEnabled());
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(StonePanelWindow, AWidthWithinOneGridStepChangesNothing) {
  TScriptedUi ui;
  Type(STONE_ID_WIDTH, "100.05");
  EXPECT_EQ(Text(STONE_ID_WIDTH), "100.0");
  EXPECT_FALSE(gLayers->IsTransform);
  Type(STONE_ID_LEFT, "30");
  EXPECT_EQ(Text(STONE_ID_LEFT), "30.0");
  EXPECT_EQ(Text(STONE_ID_RIGHT), "270.0");
  EXPECT_EQ(gLayers->GetLyrAt(-1)->X, 30 * FINE_PER_MM);
  // Ctrl-0 puts it back at the top-left corner, and the panel follows.
  Trigger(ID_IMAGE_TOP_LEFT);
  EXPECT_EQ(Text(STONE_ID_LEFT), "0.0");
  EXPECT_EQ(Text(STONE_ID_TOP), "0.0");
  EXPECT_EQ(ui.StatusText(), "Image has set on top left corner of workpiece");
}

TEST_F(StonePanelWindow, TheZeroButtonShowsTheAnchorMarkedAfterAManualOffset) {
  TScriptedUi ui;
  EXPECT_EQ(ZeroText(), "LT");
  EXPECT_EQ(Panel->Button(STONE_ID_SHAPE)->text().toStdString(), " Rectangle 400.0 x 600.0");

  Panel->LightButton(STONE_ID_MANUAL_ZERO)->click();
  ASSERT_TRUE(Frame.IsZeroPointMode());
  EXPECT_TRUE(Panel->LightButton(STONE_ID_MANUAL_ZERO)->IsToggled());
  Type(STONE_ID_LEFT, "5");
  EXPECT_EQ(gDoc->Stone.ZeroX, 5 * FINE_PER_MM);
  EXPECT_EQ(ZeroText(), "LT+");
  // The right edit moves nothing in this mode.
  const int32_t x = gLayers->GetLyrAt(-1)->X;
  Type(STONE_ID_RIGHT, "0");
  EXPECT_EQ(gLayers->GetLyrAt(-1)->X, x);

  Panel->ChooseZeroPos = [] { return 6; };
  Panel->LightButton(STONE_ID_ZERO_POS)->click();
  EXPECT_EQ(gDoc->Stone.ZeroKind, ZP_CT);
  EXPECT_EQ(ZeroText(), "CT");
  Panel->LightButton(STONE_ID_MANUAL_ZERO)->click();
  EXPECT_FALSE(Frame.IsZeroPointMode());
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(StonePanelWindow, APictureLeavingTheWorkpieceTurnsTheCrossCheckButtonOrangeRed) {
  TScriptedUi ui;
  CLightButton* cross = Panel->LightButton(STONE_ID_CROSS_CHECK);
  if (!cross->IsToggled()) cross->click();
  ASSERT_TRUE(cross->IsToggled());
  ASSERT_TRUE(XOptions.IsStoneCrossCheck);
  // The check follows the pictures of a layout (while the layout view stands in) along the
  // workpiece's outline.
  gLayers->IsLayout = 1;
  SetStoneShape(gDoc->Stone, STONE_RECT, "", true);
  PictContourServices().UpdatePictContour(PICT_CONTOUR_REBUILD_ALLOC);
  Type(STONE_ID_LEFT, "-50");
  // The crossing worker runs on its own thread; the frame's timer brings its result.
  const bool turned = QTest::qWaitFor([&] { return cross->Look().OnColor == 0xFFFF4500u; }, 20000);
  EXPECT_TRUE(turned);
  // Well inside, its safety margins too.
  Type(STONE_ID_LEFT, "100");
  Type(STONE_ID_TOP, "100");
  EXPECT_TRUE(QTest::qWaitFor([&] { return cross->Look().OnColor == 0xFF90EE90u; }, 20000));
  // Outside again, then the contour's work stops (as when the document closes): "X" forgets at
  // once what was found.
  Type(STONE_ID_LEFT, "-50");
  ASSERT_TRUE(QTest::qWaitFor([&] { return cross->Look().OnColor == 0xFFFF4500u; }, 20000));
  PictContourServices().UpdatePictContour(PICT_CONTOUR_STOP);
  EXPECT_EQ(cross->Look().OnColor, 0xFF90EE90u);
  // Switched off, it forgets what it found.
  cross->click();
  EXPECT_FALSE(XOptions.IsStoneCrossCheck);
  EXPECT_TRUE(ui.Shown().empty());
}

// The Workpiece menu's "Set workpiece zero point manually" switches the same mode as the
// panel's button, only in the layout view; its check mark and the button follow the mode.
TEST_F(StonePanelWindow, TheMenuCommandSwitchesTheZeroPointModeInTheLayoutView) {
  TScriptedUi ui;
  QAction* a = Frame.Menus().Action(ID_SET_ZERO_POINT_MANUALLY);
  ASSERT_NE(a, nullptr);
  if (Frame.IsLayoutView()) Frame.ToggleLayoutView();
  Frame.Menus().UpdateAll();
  EXPECT_FALSE(a->isEnabled());
  // The Workpiece panel belongs to the layout view: it closed, and comes back with the view.
  EXPECT_FALSE(Frame.Panels().IsOpen(PANEL_STONE));
  ASSERT_TRUE(Frame.SetLayoutView(true));
  if (!Frame.Panels().IsOpen(PANEL_STONE)) Trigger(ID_PANEL_WORKPIECE);
  Panel = qobject_cast<CStoneDlgBar*>(Frame.Panels().Panel(PANEL_STONE));
  ASSERT_NE(Panel, nullptr);
  for (bool on : {true, false}) {
    Trigger(ID_SET_ZERO_POINT_MANUALLY);
    EXPECT_EQ(Frame.IsZeroPointMode(), on);
    EXPECT_EQ(Panel->LightButton(STONE_ID_MANUAL_ZERO)->IsToggled(), on);
    Frame.Menus().UpdateAll();
    EXPECT_EQ(a->isChecked(), on);
  }
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_EQ(ui.StatusText(), "");
}
