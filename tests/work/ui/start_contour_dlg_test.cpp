// The contour move dialog "Move along image contour" as the operator meets it: its controls
// under their numbers with the contour's time and length, the buttons the work mode lets change,
// the menus greyed without layers, a choice that rebuilds the contour only when it changes,
// Forward without a contour refused, and the codes of Forward, Back and Cancel.

#include "work/ui/start_contour_dlg.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "support/ui/modal_answerer.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"
#include "work/cstart/start_contour_actions.h"
#include "work/frames/frame_contour.h"
#include "work/frames/frame_panel.h"

namespace {

// Controls carry their number as object name, so the lookup is by decimal text. The result is null
// both when no child has the number and when it has another type than T.
template <class T>
T* ContourDlgControl(QWidget* dialog, int id) {
  return dialog->findChild<T*>(QString::number(id));
}

std::string ContourDlgText(QWidget* dialog, int id) {
  auto* widget = ContourDlgControl<QWidget>(dialog, id);
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
  return "<none>";
}

// The assertion leaves only this helper, not the test that called it; the test goes on after a
// failed click.
void ContourDlgClick(QWidget* dialog, int id) {
  auto* button = ContourDlgControl<QAbstractButton>(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

// Opens the menu of the choice button, lets check look at it and picks the item (-1: closes it
// without a pick).
void ContourDlgPick(QWidget* dialog, int button, int item,
                    const std::function<void(QMenu&)>& check = {}) {
  // The menu holds the click below until it is closed, so the pick has to come from a timer firing
  // in the menu's own event loop. The timer and the captured references are local, so all of it
  // must happen before this function returns.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The menu is not up yet; the next tick looks again.
    if (!menu) return;
    // Stopped before check runs, so that events handled from there cannot enter this handler a
    // second time.
    poll.stop();
    if (check) check(*menu);
    if (item < 0) {
      menu->close();
      return;
    }
    // The item is the position in the menu's action list. Making it active and pressing Return
    // goes the way of a keyboard user, so a greyed item is not forced through.
    menu->setActiveAction(menu->actions().at(item));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  // The timer has to run before the click, because the click does not come back until the menu is
  // gone.
  poll.start(10);
  ContourDlgClick(dialog, button);
}

// The panel is shown the contour only once the dialog is visible; the tests that look at the
// contour hold that step back.
void HoldPanelStep(QWidget* dialog) {
  if (auto* timer = dialog->findChild<QTimer*>("110")) timer->stop();
}

// The fixture's figures as the dialog words them: 125.5 s drops its fraction and becomes 2 min 5
// sec, while 99.5 mm is rounded to 100 mm.
const char* const kContourText =
    "The machine is ready to move along image contour to check borders.\n"
    "Use arrow keys on the remote or in the \"Frames\" to pause and change direction.\n"
    "Total time to move along is 2 min 5 sec. Contour length is 100 mm.";

// Impact engraving, an empty layer table and a contour of 125.5 s and 99.5 mm measured last.
class StartContourDlg : public ::testing::Test {
 protected:
  StartContourDlg() {
    gWorkThread.Reset();
    XOptions.Mode = MD_ENGRAVE;
    XOptions.IsLaserEngrave = 0;
    XOptions.IsLaserScan = 0;
    XOptions.IsContNoAccel = 0;
    XOptions.ContType = 0;
    XOptions.MillContTipOfs = 0;
    XOptions.ContLyrs = 0;
    XOptions.StepX = XOptions.StepY = 1600;
    XOptions.VContour = 1200;
    XOptions.IsLogFile = 0;
    gFrameSet.Reset(false);
    {
      // The contour's figures are written under the frame set's lock, and after the reset above so
      // that they are the ones left standing.
      std::lock_guard lock(gFrameSet.Lock);
      gFrameSet.ContTimeMs = 125500;
      gFrameSet.ContLenMm = 99.5;
    }
    TMxState& s = gWorkThread.Results.MCmdEndCoords.State;
    // Where the machine stands. Opening the dialog records it as the expected start position,
    // which is why the tests look for 700.
    s.X = 700;
    s.Y = 800;
    s.Z = 90;
    gDoc = &Doc;
  }
  ~StartContourDlg() override {
    // Doc is a member and dies after this body, so the global pointer is taken back first.
    gDoc = nullptr;
    // Deleting a null pointer does nothing, so a test that made no layer table ends the same way
    // as one that did.
    delete gLayers;
    gLayers = nullptr;
    gFrameSet.Reset(false);
    gWorkThread.Reset();
  }

  // Runs the dialog to its end and returns its code. The answerer is set up first because Run()
  // blocks; answer is then called with the open dialog and has to close it, or Run() would not
  // return.
  int Run(const std::function<void(QWidget*)>& answer) {
    CDlgStartContour dialog(nullptr);
    TModalAnswerer answerer(answer);
    return dialog.Run();
  }
  static std::string ContourText(QWidget* dialog) { return ContourDlgText(dialog, 1537); }

  TTempHome Home;
  TOptionsGuard Options;
  TFakeMainFrame Frame;
  TScriptedUi Ui;
  CKweltDoc Doc;
};

TEST_F(StartContourDlg, ShowsTheContoursTimeAndLengthAndOpensOnTheWorkpieceWithoutLayers) {
  CDlgStartContour dialog(nullptr);
  EXPECT_TRUE(IsStartContourDlgOpen());
  EXPECT_EQ(dialog.objectName(), "423");
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Move along image contour");
  EXPECT_EQ(ContourText(&dialog), kContourText);
  EXPECT_EQ(ContourDlgText(&dialog, 1847), " with acceleration");
  EXPECT_EQ(ContourDlgText(&dialog, 1848), " Prec");
  EXPECT_EQ(ContourDlgText(&dialog, 1850), " tool tip");
  EXPECT_EQ(ContourDlgText(&dialog, 1851), " WPiece contour");
  // The fixture set 0; with no layers to follow, opening the dialog moved the option to the
  // workpiece.
  EXPECT_EQ(XOptions.ContLyrs, CONT_LYRS_WPIECE);
  EXPECT_EQ(ContourDlgText(&dialog, 1849), "Contour type:");
  EXPECT_EQ(ContourDlgText(&dialog, 1852), "Layers:");
  EXPECT_EQ(ContourDlgText(&dialog, IDYES), "Forward");
  EXPECT_TRUE(ContourDlgControl<QPushButton>(&dialog, IDYES)->isDefault());
  EXPECT_EQ(ContourDlgText(&dialog, IDNO), "Back");
  EXPECT_EQ(ContourDlgText(&dialog, IDCANCEL), "Cancel");
  // Impact engraving: no acceleration choice, no tip choice.
  EXPECT_FALSE(ContourDlgControl<QPushButton>(&dialog, 1847)->isEnabled());
  EXPECT_TRUE(ContourDlgControl<QPushButton>(&dialog, 1848)->isEnabled());
  EXPECT_FALSE(ContourDlgControl<QPushButton>(&dialog, 1850)->isEnabled());
  EXPECT_TRUE(ContourDlgControl<QPushButton>(&dialog, 1851)->isEnabled());
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], 700);
}

TEST_F(StartContourDlg, InMillingOnlyMoveByAndLayersChange) {
  XOptions.Mode = MD_MILL;
  XOptions.MillContTipOfs = 1;
  CDlgStartContour dialog(nullptr);
  const std::vector<std::pair<int, bool>> want = {
      {1847, false}, {1848, false}, {1850, true}, {1851, true}};
  for (const auto& [id, enabled] : want)
    EXPECT_EQ(ContourDlgControl<QPushButton>(&dialog, id)->isEnabled(), enabled) << id;
  // The same button read " tool tip" with MillContTipOfs at 0; the option alone changes the
  // wording.
  EXPECT_EQ(ContourDlgText(&dialog, 1850), " level sensor tip");
}

TEST_F(StartContourDlg, WithoutLayersEveryItemButTheWorkpieceIsGreyedAndTheSameItemRebuildsNothing) {
  std::vector<bool> enabled;
  bool checked = false;
  std::string text;
  EXPECT_EQ(Run([&](QWidget* d) {
              HoldPanelStep(d);
              // The workpiece is already the current choice, so this picks the checked item again.
              ContourDlgPick(d, 1851, CONT_LYRS_WPIECE, [&](QMenu& menu) {
                for (QAction* a : menu.actions()) enabled.push_back(a->isEnabled());
                checked = menu.actions().at(CONT_LYRS_WPIECE)->isChecked();
              });
              text = ContourText(d);
              ContourDlgClick(d, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_TRUE(checked);
  // The fixture's made-up time and length survive only if nothing was calculated anew.
  EXPECT_EQ(text, kContourText) << "no rebuild";
  EXPECT_FALSE(gFrameSet.HasFrames(TR_CONT));
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StartContourDlg, AChangedChoiceRebuildsTheContourAndForwardStartsIt) {
  ResetLayers();
  const int slot = gLayers->NewLyr(0, LF_RASTER);
  // A visible layer has to exist, or the dialog would open on the workpiece by itself and the pick
  // below would change nothing.
  gLayers->GetLyr(slot).Flags |= LF_VISIBLE;
  ASSERT_TRUE(gLayers->HasLayers());
  XOptions.ContLyrs = CONT_LYRS_VISIBLE;
  TFramePanel panel;
  std::string text;
  std::string label;
  EXPECT_EQ(Run([&](QWidget* d) {
              HoldPanelStep(d);
              ContourDlgPick(d, 1851, CONT_LYRS_WPIECE);
              text = ContourText(d);
              label = ContourDlgText(d, 1851);
              ContourDlgClick(d, IDYES);
            }),
            IDYES);
  // The fixture's length would read 100 mm, so 2000 mm can only come from a new calculation.
  EXPECT_NE(text.find("Contour length is 2000 mm."), std::string::npos) << text;
  EXPECT_EQ(label, " WPiece contour");
  EXPECT_TRUE(panel.State.IsWpContour);
  EXPECT_TRUE(gFrameSet.HasFrames(TR_CONT));
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], 700) << "kept for the start check";
  // Back needs the contour built in the first run, so this second dialog relies on the order of
  // the two.
  EXPECT_EQ(Run([](QWidget* d) { ContourDlgClick(d, IDNO); }), IDNO);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(StartContourDlg, ForwardWithoutContourFramesSays765AndStaysAndCancelEnds) {
  Ui.Answer(IDOK);
  bool stayed = false;
  EXPECT_EQ(Run([&](QWidget* d) {
              // The fixture gives a time and a length but no contour frames; it is the frames that
              // Forward asks for.
              ContourDlgClick(d, IDYES);
              stayed = d->isVisible();
              ContourDlgClick(d, IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_TRUE(stayed);
  const auto shown = Ui.Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, "Trajectory calculation cancelled");
  EXPECT_EQ(shown[0].Caption, "Error");
  // Cancel puts INT_MAX in place of the recorded 700, whereas Forward keeps the position.
  EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], INT_MAX);
  EXPECT_FALSE(IsStartContourDlgOpen());
}

TEST_F(StartContourDlg, EscAndClosingTheWindowAreCancel) {
  for (const auto& answer : std::vector<std::function<void(QWidget*)>>{
           [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); },
           [](QWidget* d) { d->close(); }}) {
    // The first pass leaves INT_MAX behind, so the value is set again to show that each way of
    // closing clears it.
    gWorkThread.Command.ExpectedStartPos[0] = 700;
    EXPECT_EQ(Run(answer), IDCANCEL);
    EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0], INT_MAX);
  }
}

}  // namespace
