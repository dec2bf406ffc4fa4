#include "views/ui/info_bar.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"
#include "support/ui/text_fit.h"
#include "views/readouts/size_text.h"
#include "work/frame/null_work_frame.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/relief_readouts.h"

namespace {

// Every read-out any layout has.
const std::set<int> kAllReadOuts = {IDC_INFO_X,          IDC_INFO_PERCENT,      IDC_INFO_Y,
                                    IDC_INFO_ELAPSED_HM, IDC_INFO_REMAINING_HM, IDC_INFO_FRAME,
                                    IDC_INFO_ELAPSED_S,  IDC_INFO_TOTAL_HM,     IDC_INFO_THIRD,
                                    IDC_INFO_RS_ERRORS,  IDC_INFO_FEED,         IDC_INFO_SURF_STEP,
                                    IDC_INFO_SURF_Z,     IDC_INFO_SURF_COUNT};

std::set<int> Without(std::initializer_list<int> left) {
  std::set<int> ids = kAllReadOuts;
  for (int id : left) ids.erase(id);
  return ids;
}

// The read-outs of each layout: the frame is the engraving's, the feed the milling's, the scan
// step, height and count the relief's.
struct TLayoutCase {
  int layout;
  std::set<int> controls;
};
const TLayoutCase kLayouts[] = {
    {102, Without({IDC_INFO_FEED, IDC_INFO_SURF_STEP, IDC_INFO_SURF_Z, IDC_INFO_SURF_COUNT})},
    {232, Without({IDC_INFO_FEED, IDC_INFO_FRAME})},
    {440, Without({IDC_INFO_FRAME, IDC_INFO_SURF_STEP, IDC_INFO_SURF_Z, IDC_INFO_SURF_COUNT})},
};

// The text of the caption just left of the control, and of the text just right of it; empty
// where there is none.
struct TNeighbours {
  std::string left, right;
};
TNeighbours NeighboursOf(const CKweltDlgBar& bar, int id) {
  const QWidget* control = bar.findChild<QWidget*>(QString::number(id));
  if (!control) return {};
  // The rows lie on the bar's panel of controls; the elapsed time's parts sit in a box of their
  // own on it, whose neighbours are theirs.
  while (control->parentWidget() != &bar &&
         !qobject_cast<const QVBoxLayout*>(control->parentWidget()->layout()))
    control = control->parentWidget();
  const QLayout* rows = control->parentWidget()->layout();
  if (!rows) return {};
  auto textAt = [](const QLayout* row, int i) {
    const QLayoutItem* item = i >= 0 && i < row->count() ? row->itemAt(i) : nullptr;
    const auto* label = item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    return label ? label->text().toStdString() : std::string();
  };
  for (const QObject* o : rows->children()) {
    const auto* row = qobject_cast<const QLayout*>(o);
    const int at = row ? row->indexOf(const_cast<QWidget*>(control)) : -1;
    if (at >= 0) return {textAt(row, at - 1), textAt(row, at + 1)};
  }
  return {};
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

TEST(InfoBar, EveryControlCarriesItsCaptionOnItsLeft) {
  const std::pair<int, const char*> captions[] = {{1001, "Zoom:"},
                                                  {SIZE_TEXT_ID, "Image size:"},
                                                  {IDC_INFO_FRAME, "Frame:"},
                                                  {IDC_INFO_X, "X="},
                                                  {IDC_INFO_Y, "Y="},
                                                  {IDC_INFO_THIRD, "Z="},
                                                  {IDC_INFO_FEED, "F="},
                                                  {IDC_INFO_ELAPSED_HM, "Time:"},
                                                  {IDC_INFO_REMAINING_HM, "Left:"},
                                                  {IDC_INFO_TOTAL_HM, "Total:"},
                                                  {IDC_INFO_PERCENT, "Done:"},
                                                  {IDC_INFO_RS_ERRORS, "Errors:"},
                                                  {IDC_INFO_SURF_STEP, "Step:"}};
  for (const TLayoutCase& c : kLayouts) {
    CKweltDlgBar bar(c.layout, nullptr);
    for (const auto& [id, caption] : captions) {
      if (bar.findChild<QWidget*>(QString::number(id))) {
        EXPECT_EQ(NeighboursOf(bar, id).left, caption) << c.layout << " " << id;
      }
    }
  }
}

// The time left and the total count hours and minutes, which they say beside the elapsed time
// whose last part is seconds.
TEST(InfoBar, TheTimeLeftAndTheTotalCarryTheirUnit) {
  for (const TLayoutCase& c : kLayouts) {
    const CKweltDlgBar bar(c.layout, nullptr);
    EXPECT_EQ(NeighboursOf(bar, IDC_INFO_REMAINING_HM).right, "h:min") << c.layout;
    EXPECT_EQ(NeighboursOf(bar, IDC_INFO_TOTAL_HM).right, "h:min") << c.layout;
  }
}

TEST(InfoBar, TheCoordinatesCarryTheUnitTheOptionsChose) {
  TOptionsGuard options;
  XOptions.IsInches = 0;
  for (int layout : {102, 232, 440}) {
    EXPECT_EQ(NeighboursOf(CKweltDlgBar(layout, nullptr), IDC_INFO_THIRD).right, "mm") << layout;
  }
  XOptions.IsInches = 1;
  EXPECT_EQ(NeighboursOf(CKweltDlgBar(232, nullptr), IDC_INFO_THIRD).right, "\"");
}

TEST(InfoBar, TheElapsedTimeIsOneFieldOfTwoParts) {
  for (const TLayoutCase& c : kLayouts) {
    CKweltDlgBar bar(c.layout, nullptr);
    auto* hoursMinutes = bar.findChild<QLabel*>("1020");
    auto* seconds = bar.findChild<QLabel*>("1026");
    ASSERT_TRUE(hoursMinutes && seconds) << c.layout;
    // One framed box holds the two parts, which have no frames of their own.
    QWidget* box = hoursMinutes->parentWidget();
    EXPECT_NE(box, &bar) << c.layout;
    EXPECT_EQ(seconds->parentWidget(), box) << c.layout;
    const auto* frame = qobject_cast<QFrame*>(box);
    ASSERT_NE(frame, nullptr) << c.layout;
    EXPECT_EQ(frame->frameShape(), bar.findChild<QLabel*>("1023")->frameShape()) << c.layout;
    EXPECT_EQ(hoursMinutes->frameShape(), QFrame::NoFrame) << c.layout;
    EXPECT_EQ(seconds->frameShape(), QFrame::NoFrame) << c.layout;
    EXPECT_EQ(box->findChildren<QWidget*>().size(), 2) << c.layout;
    // The seconds follow the hours and minutes a blank apart, so that the two read as one time.
    bar.resize(1280, bar.sizeHint().height());
    bar.show();
    EXPECT_TRUE(hoursMinutes->alignment() & Qt::AlignRight) << c.layout;
    EXPECT_TRUE(seconds->alignment() & Qt::AlignLeft) << c.layout;
    const int gap = seconds->geometry().left() - hoursMinutes->geometry().right() - 1;
    EXPECT_GT(gap, 0) << c.layout;
    EXPECT_LE(gap, hoursMinutes->fontMetrics().horizontalAdvance(' ')) << c.layout;
  }
}

// A resumed job's override shows as it stood; the value in force is the caller's to set.
TEST(InfoBar, TheOverrideShownIsOnlyShown) {
  TOptionsGuard options;
  XOptions.MillVOvrPercent = 100;
  XOptions.IsMillOvrFF = 0;
  CKweltDlgBar bar(440, nullptr);
  bar.ShowFeedOverride(150, true);
  EXPECT_EQ(bar.findChild<QLineEdit*>("1578")->text(), "150");
  EXPECT_TRUE(bar.findChild<QCheckBox*>("1582")->isChecked());
  EXPECT_EQ(XOptions.MillVOvrPercent, 100);
  EXPECT_EQ(XOptions.IsMillOvrFF, 0);
  CKweltDlgBar engraving(102, nullptr);
  engraving.ShowFeedOverride(150, true);
  EXPECT_EQ(engraving.findChild<QLineEdit*>("1578"), nullptr);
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
  bar.SetInfoText(1349, "x");
  EXPECT_EQ(bar.GetInfoText(1349), "");
}

TEST(InfoBar, ANewReliefDetailRepaintsThe3DPane) {
  TOptionsGuard options;
  TFakeMainFrame main;
  XOptions.ScanOpt.SurfDetail3D = 2;
  CKweltDlgBar bar(232, nullptr);
  bar.findChild<QLineEdit*>("2151")->setText("0");
  bar.ApplyDetail(0);
  EXPECT_EQ(XOptions.ScanOpt.SurfDetail3D, 0);
  EXPECT_EQ(main.View3DRedraws, 1);
  bar.ApplyDetail(1);
  EXPECT_EQ(XOptions.ScanOpt.SurfDetail3D, 1);
  EXPECT_EQ(main.View3DRedraws, 2);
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
  EXPECT_EQ(bar.GetInfoText(IDC_INFO_ELAPSED_S), "30");
  EXPECT_EQ(bar.findChild<QLabel*>("1023")->text(), "00 : 10");
  EXPECT_EQ(bar.findChild<QLabel*>("1036")->text(), "02 : 00");
  EXPECT_EQ(bar.findChild<QLabel*>("1013")->text(), "100 %");
  EXPECT_EQ(bar.findChild<QLabel*>("1590")->text(), "90.0");
  EXPECT_EQ(bar.findChild<QLabel*>("1010")->text(), "1.0000");
  EXPECT_EQ(bar.findChild<QLabel*>("1025"), nullptr);
}

// The widest values running work writes in the layout's mode: a job of some two hundred hours
// on a machine metres wide, the longest feed and error count, the frame of a second pass, the
// relief's deepest height and largest count.
void ShowWidestValues(CKweltDlgBar& bar) {
  TBarWorkFrame frame(bar);
  XOptions.IsRepeatPass = 1;
  const int64_t hours = (199LL * 3600 + 59 * 60 + 30) * 1000;
  ShowWorkTime(hours, hours, hours);
  SetWorkPercent(100);
  ShowFeed(500);
  ShowWorkValues(-9999.999, -9999.999, -999.9999);
  UpdateInfoBarItems(99999);
  ShowRsErrCount(9999);
  // The relief's: a deep scan over the largest workpiece, 2500 x 2500 points.
  ShowScanZInfo(-999.999, -179.9, 0.5);
  ShowSurfPointCount(6'250'000);
  const int min[3] = {-4'000'000, -3'000'000, -500'000};
  const int max[3] = {0, 0, 500'000};
  bar.SetInfoText(SIZE_TEXT_ID, bar.Layout() == 440 ? FormatToolpathSize(min, max, false)
                                                    : FormatSizeMm(9999.9, 9999.9, false));
}

TEST(InfoBar, EveryTextShowsWholeOnScreensOf1280And1920PixelsWidth) {
  TOptionsGuard options;
  TFakeMainFrame main;
  XOptions.IsInches = 0;
  const std::pair<int, int> modes[] = {{102, MD_ENGRAVE}, {232, MD_SURF}, {440, MD_MILL}};
  for (const auto& [layout, mode] : modes) {
    XOptions.Mode = mode;
    for (int width : {1280, 1920}) {
      for (bool running : {false, true}) {
        CKweltDlgBar bar(layout, nullptr);
        if (running) ShowWidestValues(bar);
        bar.resize(width, bar.sizeHint().height());
        bar.show();
        EXPECT_EQ(FindCutTexts(bar), std::vector<std::string>{})
            << layout << " at " << width << (running ? " running" : " idle");
        if (running) {
          EXPECT_EQ(bar.findChild<QLabel*>("1020")->text(), "199 : 59 :");
          EXPECT_EQ(bar.findChild<QLabel*>("1036")->text(), "200 : 00");
        }
      }
    }
  }
}

}  // namespace
