// The G-code listing of the milling view in the program on Qt's offscreen platform: a program
// from tests/data opened as File > Open does, its fast lines tinted, the cursor row inset, the
// line button following the current line, the keys, a click below the last line, the wheel,
// the context menu's range; and toolpath stand-ins of millions of lines with gutter marks,
// scrolled by the thumb.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <filesystem>
#include <optional>

#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "document/doc/kwelt_doc.h"
#include "document/layouts/recent_layouts.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/toolpath_services.h"
#include "common/frame/panel_rules.h"
#include "shell/ui/tool_panels.h"
#include "trace/trace_kinds.h"
#include "work/frames/frame_panel.h"
#include "work/frames/frame_panel_state.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/test_data.h"
#include "support/ui/modal_answerer.h"
#include "toolpath/model/toolpath.h"
#include "views/listing/listing.h"
#include "views/listing/listing_rows.h"
#include "views/ui/kwelt_view.h"
#include "views/listing/listing_stand_in.h"

namespace {

class ListingWindow : public TFrameTest {
 protected:
  ListingWindow() {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame.emplace();
    Frame->OnCreate();
    Frame->resize(900, 700);
    Frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&*Frame));
    EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
    View = Frame->GetMainView();
  }
  ~ListingWindow() override {
    if (View) View->SetListingSource(nullptr);
    Frame.reset();
    gRecentDocs = TRecentDocs();
  }
  // mixed_moves.tap: 14 lines, fast (G0) lines 4 and 9.
  void OpenProgram() {
    const std::string path = Home.Path + "/mixed_moves.tap";
    std::filesystem::copy_file(TestDataPath("gcode/mixed_moves.tap"), path);
    AnswerModalsInTest();
    ASSERT_NE(gDoc->OpenFile(path, 2), 0);
    QApplication::processEvents();
    ASSERT_EQ(gToolpath.LineCount, 14);
  }
  QImage Grab() { return View->viewport()->grab().toImage(); }
  int RowHeight() const { return View->Listing().RowHeight; }
  // The colour of a row near the client's right edge, where no text reaches, in its middle.
  QRgb RowColour(const QImage& img, int row, int fromRight = 4) {
    return img.pixel(img.width() - fromRight, row * RowHeight() + RowHeight() / 2);
  }
  QString LineButton() {
    auto* b = Frame->findChild<QPushButton*>("1216");
    return b ? b->text() : "(none)";
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(View, static_cast<Qt::Key>(key), mods);
  }

  std::optional<CMainFrame> Frame;
  CKweltView* View = nullptr;
};

TEST_F(ListingWindow, AProgramIsListedWithFastLinesTheCursorAndTheLineButton) {
  OpenProgram();
  ASSERT_TRUE(View->IsListingCase());
  EXPECT_EQ(gToolpath.CurLine, 0);
  EXPECT_EQ(LineButton(), "1 ");
  QImage img = Grab();
  const int h = RowHeight();
  ASSERT_GT(h, 10);
  EXPECT_EQ(RowColour(img, 4), LISTING_FAST);
  EXPECT_EQ(RowColour(img, 9), LISTING_FAST);
  EXPECT_EQ(RowColour(img, 5), LISTING_BACKGROUND);
  // The cursor row is inset: one pixel on the right, two at the top, three at the bottom.
  EXPECT_EQ(RowColour(img, 0), LISTING_CURSOR);
  EXPECT_EQ(RowColour(img, 0, 1), LISTING_BACKGROUND);
  EXPECT_EQ(img.pixel(img.width() - 4, 1), LISTING_BACKGROUND);
  EXPECT_EQ(img.pixel(img.width() - 4, 2), LISTING_CURSOR);
  EXPECT_EQ(img.pixel(img.width() - 4, h - 3), LISTING_BACKGROUND);
  EXPECT_EQ(img.pixel(img.width() - 4, h - 4), LISTING_CURSOR);
  // The rows below the program keep the background.
  EXPECT_EQ(RowColour(img, 15), LISTING_BACKGROUND);

  View->setFocus();
  Key(Qt::Key_Down);
  EXPECT_EQ(gToolpath.CurLine, 1);
  EXPECT_EQ(LineButton(), "2 ");
  Key(Qt::Key_End);
  EXPECT_EQ(gToolpath.CurLine, 13);
  EXPECT_EQ(LineButton(), "14 ");
  Key(Qt::Key_Home);
  EXPECT_EQ(gToolpath.CurLine, 0);
  // All lines fit: Page Down puts the cursor on the last row without scrolling.
  Key(Qt::Key_PageDown);
  EXPECT_EQ(gToolpath.CurLine, 13);
  EXPECT_EQ(View->Listing().Top, 0);
  img = Grab();
  EXPECT_EQ(RowColour(img, 13), LISTING_CURSOR);
  EXPECT_EQ(RowColour(img, 0), LISTING_BACKGROUND);

  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, QPoint(100, 3 * h + h / 2));
  EXPECT_EQ(gToolpath.CurLine, 3);
  QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, QPoint(100, 30 * h));
  EXPECT_EQ(gToolpath.CurLine, 13) << "below the last line: the last visible row";
}

TEST_F(ListingWindow, TheContextMenuMarksARange) {
  OpenProgram();
  const int h = RowHeight();
  // "Select to the end" is chosen once the menu shows.
  std::vector<int> offered;
  QTimer chooser;
  QObject::connect(&chooser, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    chooser.stop();
    for (QAction* a : menu->actions()) {
      offered.push_back(a->isSeparator() ? 0 : a->data().toInt());
      if (a->data().toInt() == 537) menu->setActiveAction(a);
    }
    QTest::keyClick(menu, Qt::Key_Return);
  });
  chooser.start(5);
  QTest::mouseClick(View->viewport(), Qt::RightButton, {}, QPoint(100, 2 * h + h / 2));
  EXPECT_EQ(offered, (std::vector<int>{541, 0, 598, 537}));
  EXPECT_EQ(gToolpath.CurLine, 2);
  EXPECT_EQ(gToolpath.SelFirstLine, 2);
  EXPECT_EQ(gToolpath.SelLastLine, 13);
  QApplication::processEvents();
  const QImage img = Grab();
  EXPECT_EQ(RowColour(img, 0), LISTING_BACKGROUND);
  EXPECT_EQ(RowColour(img, 3), LISTING_SELECTED);
  EXPECT_EQ(RowColour(img, 4), LISTING_FAST_SELECTED);
}

TEST_F(ListingWindow, MillionsOfLinesScrollByTheThumbWithGutterMarks) {
  TListingStandIn source(200000000);
  source.Marks = {{3, 0x40000000u}, {5, 0x80000000u}, {7, 0}};
  View->SetListingSource(&source);
  View->SetListingLineCount(source.Lines);
  QApplication::processEvents();
  const TListing& l = View->Listing();
  EXPECT_EQ(l.ScrollStep, 1) << "one unit per line";
  QScrollBar* bar = View->verticalScrollBar();
  EXPECT_EQ(bar->maximum(), source.Lines + 1 - l.LinesPerPage);
  QImage img = Grab();
  const int h = RowHeight();
  const auto gutter = [&](int row) { return img.pixel(1, row * h + h / 2); };
  EXPECT_EQ(gutter(3), LISTING_MARK_BIT30);
  EXPECT_EQ(gutter(5), LISTING_MARK_BIT31);
  EXPECT_EQ(gutter(7), LISTING_MARK_OTHER);
  EXPECT_EQ(gutter(4), LISTING_BACKGROUND);

  // The thumb dragged as the user drags it.
  bar->setSliderDown(true);
  bar->setSliderPosition(150000000);
  bar->setSliderDown(false);
  EXPECT_EQ(l.Top, 150000000);
  EXPECT_EQ(source.Cur, 150000000);
  bar->setValue(bar->maximum());
  EXPECT_EQ(l.Top, bar->maximum());

  // A high-resolution wheel steps once per 120 units: three of 40 move the cursor a row.
  View->ScrollListingTo(1000, 0);
  for (int i = 0; i < 3; ++i) {
    QWheelEvent wheel(QPointF(50, 50), View->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, -40), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View->viewport(), &wheel);
    EXPECT_EQ(source.Cur, i < 2 ? 1000 : 1001) << i;
  }

  // 50 million lines scroll by the row height.
  TListingStandIn fewer(50000000);
  View->SetListingSource(&fewer);
  View->SetListingLineCount(fewer.Lines);
  EXPECT_EQ(View->Listing().ScrollStep, h);
  bar->setValue(h * 777);
  EXPECT_EQ(View->Listing().Top, 777);
}

}  // namespace

// With the Frames panel stepping through the vector trace and the 3D pane open, the listing
// follows the panel's frame: its command's line becomes current.
TEST_F(ListingWindow, TheListingFollowsTheFramesPanelOnTheVectorTrace) {
  OpenProgram();
  if (!MillViewServices().Has3DView()) GTEST_SKIP() << "no 3D pane on this platform";
  int frame = -1;
  TToolpathCmd cmd;
  for (int i = 0; frame < 0 && ToolpathServices().GetToolpathCmd(i, cmd); ++i)
    if ((static_cast<uint32_t>(cmd.PenUp) & 0x7fffffffu) == 9) frame = i;
  ASSERT_GE(frame, 0);
  // Opened as the panel arrangement opens it; the milling toolpath gives it no trace of its own.
  Frame->Panels().ShowToolDlg(PANEL_FRAMES, true);
  ASSERT_TRUE(Frame->IsFramePanelOpen());
  TFramePanel* panel = OpenFramePanelCore();
  ASSERT_NE(panel, nullptr);
  panel->State.TraceKind = TR_VEC;
  panel->State.CurFrame = frame;
  View->viewport()->update();
  QTRY_COMPARE_WITH_TIMEOUT(gToolpath.CurLine, 9, 10000);
  EXPECT_EQ(LineButton().trimmed(), "10");
  Frame->Panels().ShowToolDlg(PANEL_FRAMES, false);
}
