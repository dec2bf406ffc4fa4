#include <gtest/gtest.h>

#include <QLabel>

#include "common/options/options_record.h"
#include "document/seams/doc_frame_services.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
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

}  // namespace
