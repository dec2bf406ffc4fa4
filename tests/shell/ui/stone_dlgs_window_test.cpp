// Workpiece > "Set workpiece parameters..." and "Image safety margins..." in the real main
// window, each reached from its menu item: only the dialogs' OK changes the workpiece or the
// margins.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/scripted_ui.h"
#include "support/ui/modal_answerer.h"
#include "trace/ui/stone_safe_dlg.h"
#include "trace/ui/stone_shape_dlg.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/view_zoom.h"

namespace {

// Opens the two workpiece dialogs through their menu actions on an exposed engraving frame and
// compares the document or the options after each closes. A modal answerer must exist before the
// action is triggered, since it fills in and closes the dialog while the command runs. The loops
// cancel first and accept second, so the values from before are still in place when the cancelled
// pass is checked.
class StoneDlgsMenuWindow : public TFrameTest {
 protected:
  void SetUp() override {
    Frame.OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame.SetModeMenu(MD_ENGRAVE);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    ASSERT_NE(gDoc, nullptr);
    AnswerModalsInTest();
  }
  // Refreshes the menus before checking the action, so its enabled state matches the present mode
  // and view. A failed ASSERT leaves only this helper; the calling test carries on.
  void Trigger(int id) {
    QAction* a = Frame.Menus().Action(id);
    ASSERT_NE(a, nullptr) << id;
    Frame.Menus().UpdateAll();
    ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
    a->trigger();
  }
  CMainFrame Frame;
};

TEST_F(StoneDlgsMenuWindow, TheParametersDialogChangesTheWorkpieceOnlyOnOk) {
  TScriptedUi ui;
  // A copy, not a reference, so it keeps the values from before the dialog for comparison.
  const TStoneInfo before = gDoc->Stone;
  for (bool ok : {false, true}) {
    TModalAnswerer answer([ok](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), QString::number(STONE_SHAPE_DLG_ID));
      // Both passes choose the same shape, so only the way of closing differs. Index 1 is the
      // ellipse expected after OK.
      modal->findChild<QComboBox*>(QString::number(SHAPE_KIND_LIST))->setCurrentIndex(1);
      auto* dlg = static_cast<QDialog*>(modal);
      if (ok)
        dlg->accept();
      else
        dlg->reject();
    });
    Trigger(ID_WORKPIECE_PARAMETERS);
    if (!ok) {
      EXPECT_EQ(gDoc->Stone, before);
    }
  }
  EXPECT_EQ(gDoc->Stone.Shape, STONE_ELLIPSE);
  EXPECT_EQ(gDoc->Stone.ZeroKind, ZP_CT);
  // More than four points: the contour was rebuilt as a curve and is no longer just four corners.
  EXPECT_GT(gDoc->StoneContour.size(), 4u);
  EXPECT_TRUE(ui.Shown().empty());
}

// The workpiece may have changed size or shape: its layout view starts again at 100 % from the
// corner after OK, and keeps its place after Cancel.
TEST_F(StoneDlgsMenuWindow, TheParametersDialogsOkResetsTheLayoutViewsZoomAndScroll) {
  TScriptedUi ui;
  ASSERT_TRUE(Frame.SetLayoutView(true));
  CKweltView* view = Frame.GetMainView();
  ASSERT_NE(view, nullptr);
  for (bool ok : {false, true}) {
    // Set again on each pass, so both start from 400 % and a scrolled position.
    Frame.Zoom().SetZoom(400, true, true, false);
    view->ScrollTo({200, 150});
    // Read back instead of assuming (200, 150), so the Cancel check compares with the position the
    // view really took.
    const TViewPoint moved = view->ScrollPos();
    ASSERT_NE(moved, TViewPoint{}) << "the layout must be larger than the view at 400 %";
    TModalAnswerer answer([ok](QWidget* modal) {
      auto* dlg = static_cast<QDialog*>(modal);
      if (ok)
        dlg->accept();
      else
        dlg->reject();
    });
    Trigger(ID_WORKPIECE_PARAMETERS);
    EXPECT_EQ(XOptions.ZoomLayout, ok ? 100 : 400) << "ok " << ok;
    EXPECT_EQ(view->ScrollPos(), ok ? TViewPoint{} : moved) << "ok " << ok;
  }
  // Outside the layout view the next showing starts from there too.
  Frame.Zoom().SetZoom(400, true, true, false);
  // The view is left at 400 %, so the 100 expected below can only come from the dialog's OK.
  ASSERT_TRUE(Frame.SetLayoutView(false));
  TModalAnswerer answer([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
  Trigger(ID_WORKPIECE_PARAMETERS);
  EXPECT_EQ(XOptions.ZoomLayout, 100);
  ASSERT_TRUE(Frame.SetLayoutView(true));
  // The scroll position can be checked only once the layout is showing again.
  EXPECT_EQ(view->ScrollPos(), TViewPoint{});
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(StoneDlgsMenuWindow, TheMarginsDialogStoresTheMarginsOnlyOnOk) {
  TScriptedUi ui;
  const int top = XOptions.StoneSafeTop;
  for (bool ok : {false, true}) {
    TModalAnswerer answer([ok](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), QString::number(STONE_SAFE_DLG_ID));
      // Typed on both passes: Cancel must drop it and leave the earlier margin.
      modal->findChild<QLineEdit*>(QString::number(SAFE_TOP_EDIT))->setText("3");
      auto* dlg = static_cast<QDialog*>(modal);
      if (ok)
        dlg->accept();
      else
        dlg->reject();
    });
    Trigger(ID_IMAGE_SAFETY_MARGINS);
    if (!ok) {
      EXPECT_EQ(XOptions.StoneSafeTop, top);
    }
  }
  // The typed 3 is stored as 48000, which is 16000 stored units for each unit typed.
  EXPECT_EQ(XOptions.StoneSafeTop, 48000);
}

}  // namespace
