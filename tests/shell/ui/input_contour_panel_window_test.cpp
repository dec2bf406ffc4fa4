// The Input contour panel in the real main window while the mode is on: the points as the
// machine's events leave them, stepping through them, typing a point's X and Y, "Delete" and
// "Delete all" (refused while the machine's events wait), the self-crossing note and the zoom
// buttons. The points come as UpdateProcessInfo_ICont adds them; the machine itself is the
// simulated one of input_contour_window_test.cpp.

#include <gtest/gtest.h>

#include <QApplication>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include <mutex>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/ui/light_button.h"
#include "link/worker/work_thread.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/scripted_ui.h"
#include "trace/icont/icont_record.h"
#include "views/ui/kwelt_view.h"
#include "views/ui/view_zoom.h"
#include "work/icont/icont_mode.h"
#include "work/icont/icont_progress.h"
#include "work/ui/inp_cont_dlg.h"

namespace {

class InputContourPanel : public TFrameTest {
 protected:
  void SetUp() override {
    gWorkThread.Reset();
    Frame = std::make_unique<CMainFrame>();
    Frame->OnCreate();
    XOptions.Mode = MD_ENGRAVE;
    Frame->SetModeMenu(MD_ENGRAVE);
    Frame->show();
    // The frame installs the window's own message boxes: the script comes after it.
    Ui = std::make_unique<TScriptedUi>();
    ASSERT_EQ(SetInputContourMode(true), 1);
    ASSERT_TRUE(gICont);
    Panel = Frame->findChild<CInpContDlg*>();
    ASSERT_NE(Panel, nullptr);
  }
  void TearDown() override {
    Ui.reset();
    Frame.reset();
    {
      std::lock_guard lock(gWorkThread.WorkLock);
      gICont.reset();
    }
    gWorkThread.Reset();
  }

  // Points as the machine's adds leave them, µm from the workpiece zero point.
  void Take(const std::vector<Txy>& points) {
    for (const Txy& p : points) AddIContPoint(*gICont, p.x, p.y);
    UpdateIContPanel();
  }
  template <typename T>
  T* Control(int id) const {
    return Panel->findChild<T*>(QString::number(id));
  }
  QString Text(int id) const {
    if (auto* l = Control<QLabel>(id)) return l->text();
    return Control<QLineEdit>(id)->text();
  }
  // The operator types into a field and leaves it.
  void Type(int id, const QString& text) {
    auto* edit = Control<QLineEdit>(id);
    edit->setText(text);
    emit edit->editingFinished();
  }
  void Click(int id) { Control<QPushButton>(id)->click(); }

  std::unique_ptr<CMainFrame> Frame;
  std::unique_ptr<TScriptedUi> Ui;
  CInpContDlg* Panel = nullptr;
};

TEST_F(InputContourPanel, ThePanelShowsTheCurrentPointAndTheContoursSize) {
  EXPECT_EQ(Text(IDC_ICONT_POINT), "0");
  EXPECT_EQ(Text(IDC_ICONT_TOTAL), " 0");
  for (int id : {IDC_ICONT_POINT, IDC_ICONT_X, IDC_ICONT_Y, IDC_ICONT_DELETE,
                 IDC_ICONT_DELETE_ALL, IDC_ICONT_SAVE_EXIT, IDC_ICONT_UPDOWN})
    EXPECT_FALSE(Control<QWidget>(id)->isEnabled()) << id;
  EXPECT_TRUE(Control<QWidget>(IDC_ICONT_FIT)->isEnabled());

  Take({{1000, 2000}, {11000, 2000}, {11000, 7500}, {1000, 7500}});
  EXPECT_EQ(Text(IDC_ICONT_POINT), "4");
  EXPECT_EQ(Text(IDC_ICONT_X), "0.0");
  EXPECT_EQ(Text(IDC_ICONT_Y), "5.5");
  EXPECT_EQ(Text(IDC_ICONT_TOTAL), " 4");
  EXPECT_EQ(Text(IDC_ICONT_WIDTH), " 10.0");
  EXPECT_EQ(Text(IDC_ICONT_HEIGHT), " 5.5");
  EXPECT_EQ(Text(IDC_ICONT_CROSS), "");
  EXPECT_TRUE(Panel->HasPoints);
  EXPECT_EQ(gICont->NPointsPub, 4);
  for (int id : {IDC_ICONT_POINT, IDC_ICONT_X, IDC_ICONT_DELETE, IDC_ICONT_SAVE_EXIT})
    EXPECT_TRUE(Control<QWidget>(id)->isEnabled()) << id;
}

TEST_F(InputContourPanel, ThePointNumberAndItsArrowsStepThroughThePoints) {
  Take({{0, 0}, {10000, 0}, {10000, 5000}, {0, 5000}});
  auto* up = Panel->findChild<QToolButton*>("up");
  auto* down = Panel->findChild<QToolButton*>("down");
  ASSERT_TRUE(up && down);
  up->click();
  EXPECT_EQ(gICont->Cur, 3) << "the last point stays the last";
  down->click();
  EXPECT_EQ(gICont->Cur, 2);
  EXPECT_EQ(Text(IDC_ICONT_POINT), "3");
  EXPECT_EQ(Text(IDC_ICONT_X), "10.0");
  for (const char* ignored : {"0", "5", "x"}) {
    Type(IDC_ICONT_POINT, ignored);
    EXPECT_EQ(gICont->Cur, 2) << ignored;
    EXPECT_EQ(Text(IDC_ICONT_POINT), "3") << ignored;
  }
  Type(IDC_ICONT_POINT, "1");
  EXPECT_EQ(gICont->Cur, 0);
  EXPECT_EQ(Text(IDC_ICONT_Y), "0.0");
  down->click();
  EXPECT_EQ(gICont->Cur, 0) << "the first point stays the first";
}

TEST_F(InputContourPanel, XBeyond4000MmIsIgnoredAndMinus4000Taken) {
  Take({{0, 0}, {10000, 0}, {10000, 5000}});
  Type(IDC_ICONT_X, "4000.1");
  EXPECT_EQ(gICont->Points[2].x, 10000);
  EXPECT_EQ(Text(IDC_ICONT_X), "10.0") << "the stored value shows again";
  Type(IDC_ICONT_X, "-4000");
  EXPECT_EQ(gICont->Points[2].x, -4000000);
  EXPECT_EQ(Text(IDC_ICONT_X), "-4000.0");
  EXPECT_EQ(Text(IDC_ICONT_WIDTH), " 4010.0");
  Type(IDC_ICONT_Y, "2.26");
  EXPECT_EQ(gICont->Points[2].y, 2260);
  EXPECT_EQ(Text(IDC_ICONT_HEIGHT), " 2.3");
  Type(IDC_ICONT_Y, "abc");
  EXPECT_EQ(gICont->Points[2].y, 2260);
  EXPECT_EQ(Text(IDC_ICONT_Y), "2.3");
}

TEST_F(InputContourPanel, DeleteWhileTheMachinesEventsWaitIsRefused) {
  Take({{0, 0}, {10000, 0}, {10000, 5000}});
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    PushIContHeadPos(*gICont, {C_IPT_ADD, 10, 20});
  }
  Ui->Answer(IDOK);
  Click(IDC_ICONT_DELETE);
  ASSERT_EQ(Ui->Shown().size(), 1u);
  EXPECT_EQ(Ui->Shown()[0].Text, "Previou command is still running, please wait...");
  EXPECT_EQ(gICont->Points.size(), 3u);
  {
    std::lock_guard lock(gWorkThread.WorkLock);
    TIContEvent ev;
    PopIContEvent(*gICont, ev);
  }
  Click(IDC_ICONT_DELETE);
  EXPECT_EQ(gICont->Points.size(), 2u);
  EXPECT_EQ(Text(IDC_ICONT_TOTAL), " 2");
  EXPECT_EQ(Text(IDC_ICONT_POINT), "2");
  EXPECT_EQ(gICont->NPointsPub, 2);
}

TEST_F(InputContourPanel, DeleteAllAsksAndEmptiesThePanel) {
  Take({{0, 0}, {10000, 0}, {10000, 5000}});
  Ui->Answer(IDNO);
  Click(IDC_ICONT_DELETE_ALL);
  EXPECT_EQ(gICont->Points.size(), 3u);
  Ui->Answer(IDYES);
  Click(IDC_ICONT_DELETE_ALL);
  EXPECT_TRUE(gICont->Points.empty());
  EXPECT_EQ(Text(IDC_ICONT_TOTAL), " 0");
  EXPECT_EQ(Text(IDC_ICONT_POINT), "0");
  EXPECT_FALSE(Panel->HasPoints);
  EXPECT_FALSE(Control<QWidget>(IDC_ICONT_SAVE_EXIT)->isEnabled());
  ASSERT_EQ(Ui->Shown().size(), 2u);
  EXPECT_EQ(Ui->Shown()[0].Text, "Delete all contour points?");
}

TEST_F(InputContourPanel, ASelfCrossingContourShowsItsNoteUntilTheCrossingGoes) {
  // Segment 2, from point 2 to point 3, crosses segment 0.
  Take({{0, 0}, {10000, 0}, {10000, 5000}, {5000, -5000}});
  EXPECT_EQ(gICont->Cross, 2);
  EXPECT_EQ(Text(IDC_ICONT_CROSS), "SELF-CROSS");
  Type(IDC_ICONT_Y, "5");
  EXPECT_EQ(gICont->Cross, -1);
  EXPECT_EQ(Text(IDC_ICONT_CROSS), "");
}

TEST_F(InputContourPanel, TheZoomButtonsStepTheViewAndAutoToggles) {
  CViewZoom& zoom = Frame->Zoom();
  // The view starts fitted to the contour, which may lie between two of the steps.
  const unsigned before = zoom.InForce();
  Click(IDC_ICONT_ZOOM_IN);
  const unsigned in = zoom.InForce();
  EXPECT_GT(in, before);
  Click(IDC_ICONT_ZOOM_OUT);
  EXPECT_LT(zoom.InForce(), in);
  Click(IDC_ICONT_ZOOM_IN);
  EXPECT_EQ(zoom.InForce(), in);
  auto* autoFit = Control<CLightButton>(IDC_ICONT_AUTO);
  EXPECT_TRUE(Panel->AutoFit);
  EXPECT_TRUE(autoFit->IsToggled());
  autoFit->click();
  EXPECT_FALSE(Panel->AutoFit);
  EXPECT_FALSE(autoFit->IsToggled());
  autoFit->click();
  EXPECT_TRUE(Panel->AutoFit);
}

// With "Auto" on the contour fills the view: a point taken, a zoom step away and a resize of
// the window fit it again; with "Auto" off a resize leaves the zoom alone.
TEST_F(InputContourPanel, AutoFitsTheContourWhenTheWindowIsResized) {
  CViewZoom& zoom = Frame->Zoom();
  Frame->resize(900, 700);
  QApplication::processEvents();
  Take({{0, 0}, {100000, 0}, {100000, 50000}});
  const unsigned fitted = zoom.InForce();
  Click(IDC_ICONT_ZOOM_OUT);
  ASSERT_NE(zoom.InForce(), fitted);
  Frame->resize(901, 700);
  QApplication::processEvents();
  EXPECT_NEAR(static_cast<double>(zoom.InForce()), fitted, fitted * 0.02);
  Control<CLightButton>(IDC_ICONT_AUTO)->click();
  ASSERT_FALSE(Panel->AutoFit);
  Click(IDC_ICONT_ZOOM_OUT);
  const unsigned stepped = zoom.InForce();
  Frame->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(zoom.InForce(), stepped);
}

}  // namespace
