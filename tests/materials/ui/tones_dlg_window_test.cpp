// The Materials panel in the real main window, opened by Window > Material over a picture on an
// impact machine and on a diode laser: which controls it shows, and the combined method's
// element button.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/config/config_file_names.h"
#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "materials/material_tables.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_state.h"
#include "materials/ui/tone_graph.h"
#include "materials/ui/tones_dlg.h"
#include "raster/material/material_marks.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"

namespace {

class TonesPanelWindow : public TFrameTest {
 protected:
  void SetUp() override {
    KeptScale = gAmpScale;
    ResetTonesState();
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.resize(900, 700);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    const std::string picture = Home.Path + "/plate.bmp";
    ASSERT_TRUE(WritePatternPicture(picture, 40, 30));
    Frame.OpenStartDocument(picture);
    ASSERT_NE(gLayers->GetLyrAt(0), nullptr);
  }
  void TearDown() override {
    MaterialTables().MtDiffMask = 0;
    ResetTonesState();
    gAmpScale = KeptScale;
  }
  // The head the panel lays out for is read when it is made.
  void UseHead(bool laser, int laserType) {
    XOptions.IsLaserEngrave = laser ? 1 : 0;
    XOptions.LaserType = laserType;
  }
  CTonesDlg* OpenPanel() {
    if (!Frame.Panels().IsOpen(PANEL_TONES)) Frame.OnCommand(ID_PANEL_MATERIAL);
    return dynamic_cast<CTonesDlg*>(Frame.Panels().Panel(PANEL_TONES));
  }
  static QWidget* Control(CTonesDlg& d, int id) {
    return d.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
  }
  static bool Shown(CTonesDlg& d, int id) {
    QWidget* w = Control(d, id);
    return w && w->isVisibleTo(&d);
  }
  // The visible one of the controls of that number (label 2162 is one widget).
  static QString Text(CTonesDlg& d, int id) {
    if (auto* label = qobject_cast<QLabel*>(Control(d, id))) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(Control(d, id))) return edit->text();
    if (auto* button = qobject_cast<QPushButton*>(Control(d, id))) return button->text();
    return {};
  }
  TLayer& Layer() { return gLayers->GetLyr(gLayers->CurSlot); }

  CMainFrame Frame;
  TAmpScale KeptScale;
};

TEST_F(TonesPanelWindow, ImpactHeadShowsFrequencyClearanceAndTurbo) {
  UseHead(false, 0);
  CTonesDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->IsLaser());
  for (int id : {IDC_TONES_FREQ, IDC_TONES_CLRNCE, IDC_TONES_TURBO, IDC_TONES_AMP, IDC_TONES_LEVEL,
                 IDC_TONES_FEED, IDC_TONES_PASSES, IDC_TONES_RASTER, IDC_TONES_SAVE, IDC_TONES_LIST})
    EXPECT_TRUE(Shown(*d, id)) << id;
  for (int id : {IDC_TONES_POWER, IDC_TONES_POWER_SPIN, IDC_TONES_RAMP})
    EXPECT_FALSE(Shown(*d, id)) << id;
  EXPECT_EQ(Text(*d, IDC_TONES_AMP_LABEL), "A=");
  EXPECT_EQ(Text(*d, IDC_TONES_FREQ_LABEL), "F=");
  EXPECT_TRUE(d->windowTitle().startsWith("Material: ")) << d->windowTitle().toStdString();
  // The graph lies above the rows of controls.
  EXPECT_LE(d->GraphArea()->geometry().bottom(), Control(*d, IDC_TONES_RESOLUTION)->geometry().top());
  EXPECT_GT(d->GraphArea()->height(), 0);
}

TEST_F(TonesPanelWindow, DiodeLaserShowsPowerInPlaceOfExposure) {
  UseHead(true, 1);
  CTonesDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsDiode());
  EXPECT_TRUE(Shown(*d, IDC_TONES_POWER));
  EXPECT_TRUE(Shown(*d, IDC_TONES_FREQ_LABEL));
  EXPECT_EQ(Text(*d, IDC_TONES_FREQ_LABEL), "P=");
  for (int id : {IDC_TONES_AMP, IDC_TONES_AMP_LABEL, IDC_TONES_FREQ, IDC_TONES_CLRNCE,
                 IDC_TONES_CLRNCE_LABEL, IDC_TONES_TURBO})
    EXPECT_FALSE(Shown(*d, id)) << id;
  // P sits where A sits on other heads; V in the lowest row, with the buttons.
  const QRect power = Control(*d, IDC_TONES_POWER)->geometry();
  const QRect level = Control(*d, IDC_TONES_LEVEL)->geometry();
  EXPECT_EQ(power.top(), level.top());
  EXPECT_LT(power.left(), Control(*d, IDC_TONES_RAMP)->geometry().left());
  EXPECT_EQ(Control(*d, IDC_TONES_FEED)->geometry().top(),
            Control(*d, IDC_TONES_PASSES)->geometry().top());
  EXPECT_TRUE(Shown(*d, IDC_TONES_RAMP));
  // The power edit's focus makes the power curve the active graph. Level 0 is never edited on
  // laser heads: the edit is disabled there.
  EXPECT_FALSE(Control(*d, IDC_TONES_POWER)->isEnabled());
  gTonesState.CurToneLevel = 1;
  d->UpdateEnable();
  EXPECT_TRUE(Control(*d, IDC_TONES_POWER)->isEnabled());
  SetActiveGraphValue(0);
  d->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  Control(*d, IDC_TONES_POWER)->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(ActiveGraph(), 1);
}

TEST_F(TonesPanelWindow, CombinedMethodShowsTheElementButton) {
  UseHead(false, 0);
  TMaterial& m = Layer().Material;
  m.MtMode = MT_COMBINED;
  m.CpStep = 1600;
  m.CombM = 3;
  CTonesDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  Frame.Panels().UpdateToolDlgs(PANEL_TONES, static_cast<int>(PANEL_ALL_AND_ENABLE));
  EXPECT_TRUE(Shown(*d, IDC_TONES_ELEMENT));
  EXPECT_EQ(Text(*d, IDC_TONES_ELEMENT), "0.300B");
  EXPECT_TRUE(Shown(*d, IDC_TONES_STEP_LABEL));
  EXPECT_FALSE(Shown(*d, IDC_TONES_STEP));
  EXPECT_FALSE(Shown(*d, IDC_TONES_STEP_BUTTON));
  EXPECT_EQ(Text(*d, IDC_TONES_RESOLUTION), "33.33 pix/cm");
  // Back to dot: the step edit returns.
  m.MtMode = MT_DOT;
  Frame.Panels().UpdateToolDlgs(PANEL_TONES, static_cast<int>(PANEL_ALL_AND_ENABLE));
  EXPECT_FALSE(Shown(*d, IDC_TONES_ELEMENT));
  EXPECT_TRUE(Shown(*d, IDC_TONES_STEP));
  EXPECT_EQ(Text(*d, IDC_TONES_STEP), "0.100");
}

TEST_F(TonesPanelWindow, TurboButtonFollowsTheMaterialAndLocksTheMethod) {
  UseHead(false, 0);
  XOptions.IsShowWarnTurbo = 0;
  TMaterial& m = Layer().Material;
  m.MtMode = MT_DOT;
  m.IsTurbo = 0;
  CTonesDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  Frame.Panels().UpdateToolDlgs(PANEL_TONES, static_cast<int>(PANEL_ALL_AND_ENABLE));
  auto* turbo = qobject_cast<CLightButton*>(Control(*d, IDC_TONES_TURBO));
  auto* mode = qobject_cast<QComboBox*>(Control(*d, IDC_TONES_MODE));
  ASSERT_TRUE(turbo && mode);
  EXPECT_TRUE(mode->isEnabled());
  QTest::mouseClick(turbo, Qt::LeftButton);
  EXPECT_EQ(m.IsTurbo, 1);
  EXPECT_TRUE(turbo->IsToggled());
  EXPECT_FALSE(mode->isEnabled());
  EXPECT_EQ(Text(*d, IDC_TONES_CLRNCE), "0.35");
  QTest::mouseClick(turbo, Qt::LeftButton);
  EXPECT_EQ(m.IsTurbo, 0);
  EXPECT_FALSE(turbo->IsToggled());
  EXPECT_TRUE(mode->isEnabled());
}

TEST_F(TonesPanelWindow, DifferingValuesAreTinted) {
  UseHead(false, 0);
  CTonesDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  MaterialTables().MtDiffMask = MTD_F;
  d->Refresh(TSV_F);
  const QColor tint = QColor::fromRgba(kTonesDiffTint);
  EXPECT_EQ(Control(*d, IDC_TONES_FREQ)->palette().color(QPalette::Base), tint);
  EXPECT_NE(Control(*d, IDC_TONES_FEED)->palette().color(QPalette::Base), tint);
  MaterialTables().MtDiffMask = 0;
  d->Refresh(TSV_F);
  EXPECT_NE(Control(*d, IDC_TONES_FREQ)->palette().color(QPalette::Base), tint);
}

// Dragging "Amax" down in the graph edits the layer's material: the value edit shows it, the
// edit is tinted as differing from the table entry and the title marks the edit.
TEST_F(TonesPanelWindow, AmaxDraggedInTheGraphIsShownTintedAndMarked) {
  UseHead(false, 0);
  CTonesDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  ASSERT_GE(Layer().MaterialIndex, 0);
  MaterialTables().MtModified = 0;
  MaterialTables().MtDiffMask = 0;
  CToneGraph* graph = d->GraphArea();
  const TGraphGeometry& g = graph->Editor().Geometry;
  const TAmpCurve& c = Layer().Material.AC_A;
  const int amax = c.SetP_Amax;
  const QPoint from(g.X(255), g.Y((*c.Table)[255]));
  QTest::mousePress(graph, Qt::LeftButton, {}, from);
  QTest::mouseMove(graph, from + QPoint(0, 5));
  QTest::mouseMove(graph, from + QPoint(0, 20));
  QTest::mouseRelease(graph, Qt::LeftButton, {}, from + QPoint(0, 20));
  EXPECT_LT(Layer().Material.AC_A.SetP_Amax, amax);
  EXPECT_EQ(gTonesState.CurToneLevel, 255);
  EXPECT_EQ(Text(*d, IDC_TONES_LEVEL), "256");
  const QColor tint = QColor::fromRgba(kTonesDiffTint);
  EXPECT_EQ(Control(*d, IDC_TONES_AMP)->palette().color(QPalette::Base), tint);
  EXPECT_TRUE(d->windowTitle().contains("*")) << d->windowTitle().toStdString();
  QWidget* amp = Control(*d, IDC_TONES_AMP);
  const QImage shot = amp->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(shot.width() - 4, shot.height() / 2)), tint);
}

// F7 outside full screen opens the panel and moves the selected level between the bounds, the
// edit of the value taking the focus; Alt-F7 on a laser head switches the active graph.
TEST_F(TonesPanelWindow, F7AndAltF7MoveTheEditedPointAndTheActiveGraph) {
  UseHead(false, 0);
  Frame.activateWindow();
  ASSERT_FALSE(Frame.Panels().IsOpen(PANEL_TONES));
  Frame.OnCommand(ID_SET_A2_AMAX);
  CTonesDlg* d = dynamic_cast<CTonesDlg*>(Frame.Panels().Panel(PANEL_TONES));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(gTonesState.CurToneLevel, 255);
  EXPECT_EQ(Text(*d, IDC_TONES_LEVEL), "256");
  Control(*d, IDC_TONES_AMP)->setFocus();
  Frame.OnCommand(ID_SET_A2_AMAX);
  EXPECT_EQ(gTonesState.CurToneLevel, 1);
  Frame.OnCommand(ID_SET_A2_AMAX);
  EXPECT_EQ(gTonesState.CurToneLevel, 255);
}

TEST_F(TonesPanelWindow, AltF7SwitchesTheActiveGraphOfALaserHead) {
  UseHead(true, 0);
  SetActiveGraphValue(0);
  {
    TMaterial& m = Layer().Material;
    m.AC_P.MakeTable();
    m.AC_P.BuildTable(false);
  }
  Frame.OnCommand(ID_SET_ACTIVE_GRAPH);
  ASSERT_TRUE(Frame.Panels().IsOpen(PANEL_TONES));
  EXPECT_EQ(ActiveGraph(), 1);
  Frame.OnCommand(ID_SET_ACTIVE_GRAPH);
  EXPECT_EQ(ActiveGraph(), 0);
}

// A name of the user's own keeps its brackets in the title; the configuration number follows.
TEST_F(TonesPanelWindow, TitleKeepsANameWithBrackets) {
  UseHead(false, 0);
  Layer().Material.SetName("Granite (polished)");
  CTonesDlg* d = OpenPanel();
  ASSERT_NE(d, nullptr);
  d->Refresh(TSV_TITLE);
  const QString want = QString("Material: Granite (polished)%1 (%2)")
                           .arg(Layer().MaterialIndex == -2 ? "~" : "")
                           .arg(GetRunningCfgNumber());
  EXPECT_EQ(d->windowTitle(), want);
  d->Refresh(TSV_TITLE);
  EXPECT_EQ(d->windowTitle(), want);
}

}  // namespace
