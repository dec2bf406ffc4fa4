// The deep-dive check in the program on Qt's offscreen platform: a relief opened in milling is
// checked by itself, its summary shows in the status bar and "Depth dives information" shows
// the dive under its kind; the navigation keys make the dive's line current; Ctrl-D on a
// toolpath that is no relief raster shows the error with its code and reason, while opening it
// stays silent; "Deep dive parameters..." edits the limit in force.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <optional>
#include <string>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "views/listing/listing.h"
#include "views/listing/listing_rows.h"
#include "views/ui/kwelt_view.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/file_contents.h"
#include "support/relief_raster.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/deep_dive_check/zlim_edit.h"
#include "toolpath/deep_dive_check/zlim_result.h"
#include "toolpath/model/toolpath.h"

namespace {

QString DwText(QWidget* dlg, int id) {
  auto* label = dlg->findChild<QLabel*>(QString::number(id));
  EXPECT_NE(label, nullptr) << id;
  return label ? label->text() : QString();
}

void DwClick(QWidget* dlg, int id) {
  auto* b = dlg->findChild<QAbstractButton*>(QString::number(id));
  ASSERT_NE(b, nullptr) << id;
  b->click();
}

class DeepDiveWindow : public TFrameTest {
 protected:
  DeepDiveWindow() {
    // The milling document records itself in the recent list as it opens.
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame.emplace();
    CMainFrame& Frame = *this->Frame;
    Frame.OnCreate();
    Frame.show();
    Frame.activateWindow();
    EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
  }
  ~DeepDiveWindow() override {
    Frame.reset();
    gDeepDive.Reset();
    gRecentDocs = TRecentDocs();
  }

  QString Pane0() const { return Frame->findChild<QLabel*>("StatusPane0")->text(); }
  void Press(Qt::Key key, Qt::KeyboardModifiers mods) {
    Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*Frame));
    // The menus follow the state as the program idles.
    Frame->OnIdleStep();
    QTest::keyClick(&*Frame, key, mods);
  }
  // A zig-zag relief of 1 mm steps, cut 0.5 mm deep, whose line 60 dips to 2 mm from X 5 to 8 mm.
  static TReliefRaster DippedRelief() {
    TReliefRaster r;
    r.Lines = 140;
    r.DipLine = 60;
    r.DipFrom = 5000;
    r.DipTo = 8000;
    r.DipZ = -2000;
    return r;
  }

  std::optional<CMainFrame> Frame;
};

TEST_F(DeepDiveWindow, OpeningAReliefThatDipsShowsTheSummaryAndTheDiveUnderItsKind) {
  AnswerModalsInTest();
  const std::string path = Home.Path + "/relief.tap";
  ASSERT_TRUE(WriteReliefRasterFile(DippedRelief(), path));
  QString kinds[3], total, maxDepth;
  {
    TModalAnswerer answer([&](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "971");
      kinds[0] = DwText(modal, ZLR_LINK_COUNT);
      kinds[1] = DwText(modal, ZLR_PASS_COUNT);
      kinds[2] = DwText(modal, ZLR_SINGLE_COUNT);
      total = DwText(modal, ZLR_TOTAL_COUNT);
      maxDepth = DwText(modal, ZLR_MAX_DEPTH);
      DwClick(modal, IDCANCEL);
    });
    ASSERT_NE(gDoc->OpenFile(path, 0), 0);
  }
  EXPECT_EQ(kinds[0], "0");
  EXPECT_EQ(kinds[1], "1");
  EXPECT_EQ(kinds[2], "0");
  EXPECT_EQ(total, "1");
  const int deepest = gDeepDive.MaxDepthDive;
  const int line = deepest >= 0 ? GetVecCmdLine(*gDeepDive.GetDive(deepest)) : -1;
  ASSERT_GT(line, 0);
  EXPECT_EQ(maxDepth.toStdString(), "Max. depth: 1.500 mm, line " + std::to_string(line + 1) + ".");
  EXPECT_EQ(Pane0().toStdString(), "Dives deeper than 1.0 mm: 1. Maximal depth: 1.500 mm, line " +
                                       std::to_string(line + 1) + ". Step: 1.000 mm.");

  // Alt-PgDn goes to the first line of the dive, Ctrl-Alt-PgDn on to the next relief line.
  const int first = GetVecCmdLine(*gDeepDive.GetDive(0));
  EXPECT_LE(first, line);
  EXPECT_GT(first, line - 5);
  Press(Qt::Key_PageDown, Qt::AltModifier);
  EXPECT_EQ(gToolpath.CurLine, first);
  // The listing marks the dive's line in its gutter.
  {
    CKweltView* view = Frame->GetMainView();
    const TListing& l = view->Listing();
    const QImage img = view->viewport()->grab().toImage();
    const QRgb mark = img.pixel(1, (first - l.Top) * l.RowHeight + l.RowHeight / 2);
    EXPECT_TRUE(mark == LISTING_MARK_BIT30 || mark == LISTING_MARK_BIT31 || mark == LISTING_MARK_OTHER)
        << std::hex << mark;
  }
  const int atDive = gToolpath.CurLine;
  Press(Qt::Key_PageDown, Qt::AltModifier | Qt::ControlModifier);
  EXPECT_GT(gToolpath.CurLine, atDive);
  Press(Qt::Key_PageUp, Qt::AltModifier | Qt::ControlModifier);
  EXPECT_LE(gToolpath.CurLine, atDive);
  // Alt-D switches the marks off and on.
  ASSERT_EQ(gDeepDive.ShowDives, 1);
  Press(Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(gDeepDive.ShowDives, 0);
  Press(Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(gDeepDive.ShowDives, 1);
}

TEST_F(DeepDiveWindow, FixWritesAndOpensTheExmProgramAndTheRunThatFollowsShowsWhatRemains) {
  AnswerModalsInTest();
  const std::string path = Home.Path + "/relief.tap";
  const std::string fixed = Home.Path + "/relief_exm.tap";
  ASSERT_TRUE(WriteReliefRasterFile(DippedRelief(), path));
  const std::string source = ReadText(path);
  int dialogs = 0;
  QString passesBefore, passesAfter, totalAfter;
  std::string fileAfter;
  // The first dialog is answered with Fix; the run over the fixed program shows its own, which
  // is left with Exit.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    ASSERT_EQ(modal->objectName(), "971");
    if (++dialogs == 1) {
      passesBefore = DwText(modal, ZLR_PASS_COUNT);
      DwClick(modal, IDOK);
      return;
    }
    passesAfter = DwText(modal, ZLR_PASS_COUNT);
    totalAfter = DwText(modal, ZLR_TOTAL_COUNT);
    fileAfter = gToolpath.FilePath;
    DwClick(modal, IDCANCEL);
  });
  poll.start(10);
  ASSERT_NE(gDoc->OpenFile(path, 0), 0);
  poll.stop();
  EXPECT_EQ(dialogs, 2);
  EXPECT_EQ(passesBefore, "1");
  EXPECT_EQ(fileAfter, fixed);
  EXPECT_EQ(gToolpath.FilePath, fixed);
  EXPECT_EQ(passesAfter, "0");
  EXPECT_EQ(totalAfter, "0");
  EXPECT_EQ(Pane0(), "Dives deeper than 1.0 mm: 0. Step: 1.000 mm.");
  EXPECT_EQ(ReadText(path), source);
  EXPECT_NE(ReadText(fixed), "");
}

TEST_F(DeepDiveWindow, ANonReliefToolpathOpensSilentlyAndCtrlDShowsTheErrorWithItsReason) {
  TReliefRaster few;
  few.Lines = 40;
  const std::string path = Home.Path + "/contour.tap";
  ASSERT_TRUE(WriteReliefRasterFile(few, path));
  ASSERT_NE(gDoc->OpenFile(path, 0), 0);
  EXPECT_FALSE(gDeepDive.HasPassIndex());

  AnswerModalsInTest();
  QString caption, text;
  {
    TModalAnswerer answer([&](QWidget* modal) {
      caption = modal->windowTitle();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
      ClickButton(modal, QMessageBox::Ok);
    });
    Press(Qt::Key_D, Qt::ControlModifier);
  }
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(
      text.toStdString(),
      "Deep diving check calculating error, code M_5\ntoo little X passes, may be toolpath is "
      "not for releif finishing or passes are non parallel X-axis");
  EXPECT_FALSE(gDeepDive.HasPassIndex());
}

TEST_F(DeepDiveWindow, DeepDiveParametersEditTheLimitInForce) {
  AnswerModalsInTest();
  ASSERT_EQ(XOptions.MillZLimMkm, 1000);
  {
    TModalAnswerer answer([](QWidget* modal) {
      ASSERT_EQ(modal->objectName(), "970");
      modal->findChild<QLineEdit*>(QString::number(ZLIM_DEPTH_EDIT))->setText("2.5");
      DwClick(modal, IDOK);
    });
    Frame->OnCommand(ID_DEEP_DIVE_PARAMETERS);
  }
  EXPECT_EQ(XOptions.MillZLimMkm, 2500);
}

}  // namespace
