// The vector materials panel in the real main window: opened by the Materials command over a
// vector layer, with its labels for the machine kind, values typed and stepped through it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "common/ui/lst_edit.h"
#include "common/units/units.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "materials/material_tables.h"
#include "materials/ui/tones_vec_dlg.h"
#include "materials/vector/vec_apply.h"
#include "raster/material/material_marks.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/tool_panels.h"
#include "support/picture_files.h"

namespace {

// Runs the panel in a real main frame over an opened bitmap. A test calls OpenOnVectorLayer first,
// since the machine kind, the table and the current layer must all be in place before the panel is
// made.
class TonesVecWindow : public TFrameTest {
 protected:
  void SetUp() override {
    // The scale is a global that OpenOnVectorLayer changes, so the old one is kept here for
    // TearDown.
    KeptScale = gAmpScale;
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
    // The running flag is global, too; clearing it here keeps a test that ends early from leaving
    // its job state to the next one.
    gWorkThread.Flags.WorkRunning = false;
    TMaterialTables& t = MaterialTables();
    t.MtModified = 0;
    t.MtDiffMask = 0;
    t.SetActiveMaterialSet(false);
    gAmpScale = KeptScale;
  }
  // A vector layer on top, current, whose material is the vector table's first entry, and the
  // panel opened over it on a machine of the kind.
  CTonesVecDlg* OpenOnVectorLayer(bool laser) {
    XOptions.IsLaserEngrave = laser ? 1 : 0;
    XOptions.LaserType = 0;
    // The laser flag and the amplitude scale are separate globals, so both are switched to the
    // same kind together.
    SetAmpScale(laser);
    TMaterialTables& t = MaterialTables();
    t.SetActiveMaterialSet(true);
    // Set 1 is the vector table. The reset gives entry 0 known values, on which the tests rely,
    // such as a feed of 10000 shown as "10.0".
    t.ResetMaterialSet(1);
    const int slot = gLayers->NewLyr(1, LF_VECTOR);
    // A fatal ASSERT cannot be used in a function that returns a value, hence the EXPECT followed
    // by an explicit return; the callers assert on the pointer.
    EXPECT_GE(slot, 0);
    if (slot < 0) return nullptr;
    TLayer& v = gLayers->GetLyr(slot);
    v.Name = "outline";
    v.Flags |= LF_VISIBLE;
    MoveMaterial(v.Material, t.Set(1).Materials[0]);
    // The index ties the layer to the entry just copied; the difference marks are taken against
    // that entry.
    v.MaterialIndex = 0;
    // SetCurLyr wants a position in the layer order while NewLyr returned a slot, so the slot is
    // translated first.
    gLayers->SetCurLyr(gLayers->GetLyrPos(slot), true);
    // Cleared after the setup steps, so that a mark seen later comes from the test's own edits.
    t.MtModified = 0;
    t.MtDiffMask = 0;
    // The same command serves the raster and the vector panel and goes by the current layer, so
    // the vector layer has to be current by now.
    if (!Frame.Panels().IsOpen(PANEL_TONES_VEC)) Frame.OnCommand(ID_PANEL_MATERIAL);
    auto* d = dynamic_cast<CTonesVecDlg*>(Frame.Panels().Panel(PANEL_TONES_VEC));
    EXPECT_FALSE(Frame.Panels().IsOpen(PANEL_TONES)) << "the raster panel stays closed";
    return d;
  }
  static QString Label(CTonesVecDlg& d, int id) {
    const auto* label = d.findChild<QLabel*>(QString::number(id));
    return label ? label->text() : QString("<none>");
  }
  // Controls carry their number as object name, and the arrows inside a spin are named "up" and
  // "down". A failed ASSERT leaves only this helper, not the test that called it.
  static void ClickSpin(CTonesVecDlg& d, int spinId, const char* arrow) {
    auto* spin = d.findChild<QWidget*>(QString::number(spinId));
    ASSERT_NE(spin, nullptr);
    auto* button = spin->findChild<QToolButton*>(arrow);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  TLayer& Current() { return gLayers->GetLyr(gLayers->CurSlot); }

  CMainFrame Frame;
  TAmpScale KeptScale;
};

TEST_F(TonesVecWindow, LabelsAndRowsFollowTheMachineKind) {
  struct TCase {
    bool Laser;
    const char* Ap;
    const char* Clrnce;
    bool StepShown;
    const char* ClrnceText;
  };
  // A laser head has no step row and shows the clearance as a focus with one decimal, where the
  // impact head shows two.
  const TCase cases[] = {{false, "A =", "Clrnce:", true, "0.45"},
                         {true, "P =", "Focus:", false, "4.4"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Laser ? "laser" : "impact");
    // A panel is made for the machine kind it opens on.
    if (Frame.Panels().IsOpen(PANEL_TONES_VEC)) Frame.Panels().ShowToolDlg(PANEL_TONES_VEC, false);
    // Each pass adds a further vector layer and resets the table, so the second kind starts from
    // fresh values.
    CTonesVecDlg* d = OpenOnVectorLayer(c.Laser);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Label(*d, IDC_VEC_AP_LABEL), c.Ap);
    EXPECT_EQ(Label(*d, IDC_VEC_CLRNCE_LABEL), c.Clrnce);
    // isHidden() tells whether the control itself was hidden, whatever the state of the windows
    // around it.
    EXPECT_EQ(!d->Edit(VC_STEP)->isHidden(), c.StepShown);
    EXPECT_EQ(!d->findChild<QWidget*>(QString::number(IDC_VEC_STEP_SPIN))->isHidden(), c.StepShown);
    EXPECT_EQ(!d->findChild<QLabel*>(QString::number(IDC_VEC_STEP_LABEL))->isHidden(), c.StepShown);
    EXPECT_EQ(d->Edit(VC_CLRNCE)->text(), c.ClrnceText);
    EXPECT_EQ(d->Edit(VC_FEED)->text(), "10.0");
    EXPECT_EQ(d->Edit(VC_OVERRIDE)->text(), "100");
    // Only the start is compared, because the text after the bracket depends on the configuration.
    EXPECT_TRUE(d->windowTitle().startsWith("Material: new (")) << d->windowTitle().toStdString();
  }
}

TEST_F(TonesVecWindow, EnterAndSpinsApplyAndTheEditShowsTheMaterial) {
  CTonesVecDlg* d = OpenOnVectorLayer(false);
  ASSERT_NE(d, nullptr);
  CLstEdit* feed = d->Edit(VC_FEED);
  // Taken before any edit, as the colour to which the field must return once its value matches the
  // entry again.
  const QColor plain = feed->palette().color(QPalette::Base);
  feed->setFocus();
  feed->setText("abc");
  QTest::keyClick(feed, Qt::Key_Return);
  EXPECT_EQ(feed->text(), "10.0") << "letters leave V as stored";
  EXPECT_EQ(Current().Material.VecFeed, 10000);

  ClickSpin(*d, IDC_VEC_FEED_SPIN, "up");
  EXPECT_EQ(Current().Material.VecFeed, 11000);
  EXPECT_EQ(feed->text(), "11.0");
  EXPECT_EQ(feed->palette().color(QPalette::Base), VecDiffTint()) << "differs from the entry";
  EXPECT_TRUE(d->windowTitle().startsWith("Material: new* (")) << d->windowTitle().toStdString();

  // The arrow key steps like the spin: 11000 goes back to 10000, which equals the entry, so the
  // tint has to go.
  QTest::keyClick(feed, Qt::Key_Down);
  EXPECT_EQ(Current().Material.VecFeed, 10000);
  EXPECT_EQ(feed->palette().color(QPalette::Base), plain) << "the entry's value again";

  CLstEdit* step = d->Edit(VC_STEP);
  step->setFocus();
  // The spin starts from the text in the edit, although it was not applied: 1.995 + 0.010 = 2.005,
  // which is cut to the upper limit 2.000.
  step->setText("1.995");
  ClickSpin(*d, IDC_VEC_STEP_SPIN, "up");
  EXPECT_EQ(step->text(), "2.000");
  // Typing and leaving the edit applies, too.
  CLstEdit* over = d->Edit(VC_OVERRIDE);
  over->setText("150");
  // The event is sent directly, so the check does not depend on which window the desktop has made
  // active.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(over, &leave);
  EXPECT_EQ(Current().Material.VecOverride, 150);
}

TEST_F(TonesVecWindow, ColourAndFastFeedFollowTheMaterialAndItsMarks) {
  CTonesVecDlg* d = OpenOnVectorLayer(false);
  ASSERT_NE(d, nullptr);
  auto* color = d->findChild<CLightButton*>(QString::number(IDC_VEC_COLOR));
  auto* ff = d->findChild<QCheckBox*>(QString::number(IDC_VEC_FAST_FEED));
  ASSERT_NE(color, nullptr);
  ASSERT_NE(ff, nullptr);
  EXPECT_EQ(color->Look().NormalColor, 0u) << "no colour: the button's own fill";
  EXPECT_EQ(color->text(), "C");

  Current().Material.Color = 0x123456;
  Current().Material.FastFeed = 1;
  // Writing to the material does not reach the controls by itself; this refresh makes the panel
  // read it again.
  Frame.Panels().UpdateToolDlgs(PANEL_TONES_VEC, static_cast<int>(TOOL_REFRESH_ALL));
  // The material holds the colour without alpha, and the button gets it opaque: 0x123456 becomes
  // 0xFF123456.
  EXPECT_EQ(color->Look().NormalColor, 0xFF123456u);
  EXPECT_TRUE(ff->isChecked());
  // The tint follows MtDiffMask, and the direct write above set no bit there.
  EXPECT_FALSE(ff->autoFillBackground()) << "not marked";

  QTest::mouseClick(ff, Qt::LeftButton);
  EXPECT_EQ(Current().Material.FastFeed, 0);
  EXPECT_EQ(MaterialTables().MtDiffMask, MTD_VEC_FAST);
  EXPECT_TRUE(ff->autoFillBackground());
  EXPECT_EQ(ff->palette().color(QPalette::Window), VecDiffTint());
}

TEST_F(TonesVecWindow, WhileAJobRunsOnlyIntensityAndOverrideStayOpen) {
  CTonesVecDlg* d = OpenOnVectorLayer(false);
  ASSERT_NE(d, nullptr);
  // The flag alone stands for a running job; no work is started. The controls take notice at the
  // next enable refresh, so each change of the flag is followed by one.
  gWorkThread.Flags.WorkRunning = true;
  Frame.Panels().UpdateToolDlgs(PANEL_TONES_VEC, static_cast<int>(TOOL_UPDATE_ENABLE));
  EXPECT_TRUE(d->Edit(VC_AP)->isEnabled());
  EXPECT_TRUE(d->Edit(VC_OVERRIDE)->isEnabled());
  for (const int id : {VC_FEED, VC_STEP, VC_CLRNCE}) EXPECT_FALSE(d->Edit(id)->isEnabled()) << id;
  for (const int id : {IDC_VEC_FAST_FEED, IDC_VEC_SAVE, IDC_VEC_LIST, IDC_VEC_FEED_SPIN})
    EXPECT_FALSE(d->findChild<QWidget*>(QString::number(id))->isEnabled()) << id;
  // The spin of the intensity stays usable together with its edit, while the feed spin is closed
  // with the feed.
  EXPECT_TRUE(d->findChild<QWidget*>(QString::number(IDC_VEC_AP_SPIN))->isEnabled());
  gWorkThread.Flags.WorkRunning = false;
  Frame.Panels().UpdateToolDlgs(PANEL_TONES_VEC, static_cast<int>(TOOL_UPDATE_ENABLE));
  EXPECT_TRUE(d->Edit(VC_FEED)->isEnabled());
}

}  // namespace
