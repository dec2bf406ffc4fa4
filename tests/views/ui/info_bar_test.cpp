#include "views/ui/info_bar.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <memory>
#include <set>
#include <string>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "work/frame/null_work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_outputs.h"

namespace {

// Every read-out any layout has.
const std::set<int> kAllReadOuts = {IDC_INFO_X,          IDC_INFO_PERCENT,      IDC_INFO_Y,
                                    IDC_INFO_ELAPSED_HM, IDC_INFO_REMAINING_HM, IDC_INFO_FRAME,
                                    IDC_INFO_ELAPSED_S,  IDC_INFO_TOTAL_HM,     IDC_INFO_THIRD,
                                    IDC_INFO_RS_ERRORS,  IDC_INFO_FEED};

std::set<int> Without(int id) {
  std::set<int> ids = kAllReadOuts;
  ids.erase(id);
  return ids;
}

// The read-outs of each layout: the frame is the engraving's, the feed the milling's.
struct TLayoutCase {
  int layout;
  std::set<int> controls;
};
const TLayoutCase kLayouts[] = {
    {102, Without(IDC_INFO_FEED)},
    {232,
     [] {
       std::set<int> ids = Without(IDC_INFO_FEED);
       ids.erase(IDC_INFO_FRAME);
       return ids;
     }()},
    {440, Without(IDC_INFO_FRAME)},
};

// The captions the bar shows, left to right.
std::vector<std::string> Captions(const CKweltDlgBar& bar) {
  std::vector<std::string> captions;
  for (const QLabel* label : bar.findChildren<QLabel*>()) {
    if (label->objectName().isEmpty()) captions.push_back(label->text().toStdString());
  }
  return captions;
}

TEST(InfoBar, EachLayoutHasItsReadOuts) {
  for (const TLayoutCase& c : kLayouts) {
    CKweltDlgBar bar(c.layout, nullptr);
    EXPECT_EQ(bar.objectName().toStdString(), std::to_string(c.layout));
    EXPECT_EQ(bar.Layout(), c.layout);
    for (int id : kAllReadOuts) {
      EXPECT_EQ(bar.HasControl(id), c.controls.count(id) == 1) << c.layout << " " << id;
      EXPECT_EQ(bar.findChild<QLabel*>(QString::number(id)) != nullptr, c.controls.count(id) == 1)
          << c.layout << " " << id;
    }
  }
}

TEST(InfoBar, TheZoomBoxIsThereOutsideMillingAndThePictureSizeEverywhere) {
  for (const TLayoutCase& c : kLayouts) {
    CKweltDlgBar bar(c.layout, nullptr);
    QComboBox* box = bar.findChild<QComboBox*>("1001");
    EXPECT_EQ(box != nullptr, c.layout != 440) << c.layout;
    EXPECT_EQ(bar.ZoomBox(), box) << c.layout;
    if (box) {
      EXPECT_TRUE(box->isEditable());
    }
    EXPECT_TRUE(bar.HasControl(1214)) << c.layout;
  }
}

TEST(InfoBar, TheFeedIsCaptionedAndTheCoordinatesCarryTheirUnit) {
  TOptionsGuard options;
  XOptions.IsInches = 0;
  EXPECT_EQ(Captions(CKweltDlgBar(440, nullptr)), (std::vector<std::string>{"mm", "F="}));
  EXPECT_EQ(Captions(CKweltDlgBar(102, nullptr)), std::vector<std::string>{"mm"});
  XOptions.IsInches = 1;
  EXPECT_EQ(Captions(CKweltDlgBar(232, nullptr)), std::vector<std::string>{"\""});
}

TEST(InfoBar, AnUnknownLayoutIsTheEngravingOne) {
  CKweltDlgBar bar(0, nullptr);
  EXPECT_EQ(bar.Layout(), 102);
  EXPECT_TRUE(bar.HasControl(IDC_INFO_FRAME));
}

TEST(InfoBar, TextsByControlNumber) {
  CKweltDlgBar bar(440, nullptr);
  EXPECT_EQ(bar.GetInfoText(IDC_INFO_FEED), "");
  bar.SetInfoText(IDC_INFO_FEED, "1200");
  EXPECT_EQ(bar.GetInfoText(IDC_INFO_FEED), "1200");
  EXPECT_EQ(bar.findChild<QLabel*>("1590")->text(), "1200");
  bar.SetInfoText(IDC_INFO_PERCENT, " 42 %");
  EXPECT_EQ(bar.GetInfoText(IDC_INFO_PERCENT), " 42 %");
  // A control the layout does not have keeps no text.
  bar.SetInfoText(IDC_INFO_FRAME, "7");
  EXPECT_EQ(bar.GetInfoText(IDC_INFO_FRAME), "");
  bar.SetInfoText(1315, "x");
  EXPECT_EQ(bar.GetInfoText(1315), "");
}

// The work execution's frame over the bar, as the main frame gives it.
class TBarWorkFrame final : public TNullWorkFrame {
 public:
  explicit TBarWorkFrame(CKweltDlgBar& bar) : Bar(bar) { SetWorkFrame(this); }
  ~TBarWorkFrame() override { SetWorkFrame(nullptr); }
  TBarWorkFrame(const TBarWorkFrame&) = delete;
  TBarWorkFrame& operator=(const TBarWorkFrame&) = delete;
  bool HasInfoBar() const override { return true; }
  std::string GetInfoText(int id) const override { return Bar.GetInfoText(id); }
  void SetInfoText(int id, const std::string& text) override { Bar.SetInfoText(id, text); }

 private:
  CKweltDlgBar& Bar;
};

TEST(InfoBar, RunningWorkWritesIntoTheBar) {
  TOptionsGuard options;
  TFakeMainFrame main;
  XOptions.Mode = MD_MILL;
  XOptions.IsInches = 1;
  CKweltDlgBar bar(440, nullptr);
  TBarWorkFrame frame(bar);
  ShowWorkTime(7'170'000, 600'000, 7'170'000);
  SetWorkPercent(250);
  ShowFeed(1.5);
  ShowWorkValues(25.4, 0, 0);
  UpdateInfoBarItems(3);  // the milling layout has no frame
  EXPECT_EQ(bar.findChild<QLabel*>("1020")->text(), "01 : 59 :");
  EXPECT_EQ(bar.findChild<QLabel*>("1026")->text(), "30");
  EXPECT_EQ(bar.findChild<QLabel*>("1023")->text(), "00 : 10");
  EXPECT_EQ(bar.findChild<QLabel*>("1036")->text(), "02 : 00");
  EXPECT_EQ(bar.findChild<QLabel*>("1013")->text(), "100 %");
  EXPECT_EQ(bar.findChild<QLabel*>("1590")->text(), "90.0");
  EXPECT_EQ(bar.findChild<QLabel*>("1010")->text(), "1.0000");
  EXPECT_EQ(bar.findChild<QLabel*>("1025"), nullptr);
}

}  // namespace
