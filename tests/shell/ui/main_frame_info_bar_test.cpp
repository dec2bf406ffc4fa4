/*
 * Runs the whole main window through its work modes, two screen sizes and two languages, and
 * measures the information bar and the status bar pane. A mode is changed through
 * DocFrameServices, after which the bar is looked up again among the window's children, because
 * the widget of the mode before is gone. The size tests go through ResizeFrame first, so that
 * positions are read from a settled layout. The string language outlives a window, so the language
 * test puts it back itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/seams/doc_frame_services.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/ui/text_fit.h"
#include "views/ui/info_bar.h"
#include "work/info/info_bar_ids.h"

namespace {

using MainFrameInfoBar = TFrameTest;

TEST_F(MainFrameInfoBar, TheBarOfTheWorkModeFollowsTheMode) {
  CMainFrame f;
  f.OnCreate();
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  struct TCase {
    int mode;
    int layout;
    bool frame, feed;
  };
  const TCase cases[] = {{MD_ENGRAVE, 102, true, false},
                         {MD_MILL, 440, false, true},
                         {MD_SURF, 232, false, false},
                         {MD_ENGRAVE, 102, true, false}};
  for (const TCase& c : cases) {
    // The first case runs on the bar that OnCreate made. The last returns to engraving, so the
    // layouts go 102, 440, 232 and 102 again.
    if (c.mode != XOptions.Mode) {
      ASSERT_TRUE(DocFrameServices().SetWorkMode(c.mode));
    }
    const QList<CKweltDlgBar*> bars = f.findChildren<CKweltDlgBar*>();
    ASSERT_EQ(bars.size(), 1) << "the bar of the mode before is gone";
    const CKweltDlgBar& bar = *bars.front();
    EXPECT_EQ(bar.Layout(), c.layout);
    EXPECT_EQ(bar.HasControl(IDC_INFO_FRAME), c.frame) << c.mode;
    EXPECT_EQ(bar.HasControl(IDC_INFO_FEED), c.feed) << c.mode;
    for (int id :
         {IDC_INFO_X, IDC_INFO_Y, IDC_INFO_THIRD, IDC_INFO_ELAPSED_HM, IDC_INFO_ELAPSED_S,
          IDC_INFO_REMAINING_HM, IDC_INFO_TOTAL_HM, IDC_INFO_PERCENT, IDC_INFO_RS_ERRORS}) {
      EXPECT_TRUE(bar.HasControl(id)) << c.mode << " " << id;
    }
    // The read-outs together are wider than a small window: the bar is clipped instead.
    EXPECT_GT(bar.minimumSizeHint().width(), 600);
    EXPECT_LE(f.minimumSizeHint().width(), 600) << c.mode;
  }
}

// The window laid out at the size, as it shows on a screen of that size.
void ResizeFrame(CMainFrame& f, QSize size) {
  f.resize(size);
  // A null receiver means the layout requests of all objects. They are delivered here because no
  // event loop runs before the geometry is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

TEST_F(MainFrameInfoBar, TheBarShowsWholeOnScreensOf1280And1920PixelsWidth) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  for (QSize screen : {QSize(1280, 1024), QSize(1920, 1080)}) {
    for (int mode : {MD_ENGRAVE, MD_SURF, MD_MILL}) {
      // The mode carries over between screens: the 1280 round ends in milling, so the 1920 round
      // has to switch back to engraving.
      if (mode != XOptions.Mode) {
        ASSERT_TRUE(DocFrameServices().SetWorkMode(mode));
      }
      ResizeFrame(f, screen);
      const auto* bar = f.findChild<CKweltDlgBar*>();
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(FindCutTexts(*bar), std::vector<std::string>{}) << screen.width() << " " << mode;
      const QRect inWindow(bar->mapTo(&f, QPoint(0, 0)), bar->size());
      EXPECT_TRUE(f.rect().contains(inWindow)) << screen.width() << " " << mode;
    }
  }
}

// The language the table speaks is put back to English after the test.
struct TEnglishAfterwards {
  TEnglishAfterwards() = default;
  TEnglishAfterwards(const TEnglishAfterwards&) = delete;
  TEnglishAfterwards& operator=(const TEnglishAfterwards&) = delete;
  ~TEnglishAfterwards() { SetStringLanguage(false); }
};

TEST_F(MainFrameInfoBar, TheStatePaneShowsEachOfItsTextsWholeAt1280PixelsInEitherLanguage) {
  // Declared outside the loop, so each window is destroyed before the language is put back, even
  // when an ASSERT leaves the test early.
  TEnglishAfterwards english;
  for (int language : {1, 2}) {
    TOptions o;
    o.VorblenLang = language;
    WriteCfg("cfg122a1.kwv", o);
    CMainFrame f;
    f.OnCreate();
    f.show();
    ResizeFrame(f, {1280, 1024});
    auto* pane = f.findChild<QLabel*>("33198");
    ASSERT_NE(pane, nullptr);
    const QRect inBar(pane->mapTo(f.statusBar(), QPoint(0, 0)), pane->size());
    EXPECT_TRUE(f.statusBar()->rect().contains(inBar)) << language;
    // Its nominal 50 points at least.
    EXPECT_GE(pane->width(), 50 * pane->logicalDpiX() / 72) << language;
    for (int id : {291, 814, 815, 816, 817, 818, 856, 924, 926}) {
      // No layout runs between the texts, so each is measured against the width that ResizeFrame
      // settled.
      pane->setText(QString::fromStdString(LoadStr(id)));
      EXPECT_LE(pane->fontMetrics().horizontalAdvance(pane->text()), LabelTextRoom(*pane))
          << language << " " << pane->text().toStdString();
    }
    pane->setText("T:100% S:100%");
    EXPECT_LE(pane->fontMetrics().horizontalAdvance(pane->text()), LabelTextRoom(*pane))
        << language;
  }
}

}  // namespace
