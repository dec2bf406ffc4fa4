// "Option groups": a box per section labelled with it, the groups not available unticked and
// disabled, "All is on" and "All is off", and what OK and Cancel give the caller.

#include "options/ui/cfg_groups_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <set>

#include "common/config/config_sections.h"
#include "common/frame/ui_services.h"

namespace {

// Builds the option-group dialog on a local mask without running it modally, finds its controls by
// the object names made from their numbers, and clicks them. Row i of the CfgGroupBoxes table
// stands for bit i, so the two mask helpers turn the boxes into values that compare directly with
// the constructor's arguments. The caller's mask is read around OK and Cancel to fix when it may
// change.
QCheckBox* Box(QWidget* dlg, size_t row) {
  return dlg->findChild<QCheckBox*>(QString::number(CfgGroupBoxes()[row].Id));
}
void Click(QWidget* dlg, int id) {
  auto* b = dlg->findChild<QPushButton*>(QString::number(id));
  // A failed ASSERT returns only from this helper, and the calling test goes on.
  ASSERT_NE(b, nullptr) << id;
  b->click();
}
// The ticked boxes as a mask, and the enabled ones.
unsigned Ticked(QWidget* dlg) {
  unsigned m = 0;
  for (size_t i = 0; i < CFG_GROUPS_N; ++i)
    if (Box(dlg, i)->isChecked()) m |= 1u << i;
  return m;
}
unsigned Enabled(QWidget* dlg) {
  unsigned m = 0;
  for (size_t i = 0; i < CFG_GROUPS_N; ++i)
    if (Box(dlg, i)->isEnabled()) m |= 1u << i;
  return m;
}

TEST(CfgGroupsDlg, EachRowsBoxHasItsNumberAndNamesTheSectionOfItsBit) {
  unsigned mask = 0;
  CDlgWrCfgFlags dlg(nullptr, &mask, 0x3FFF, 0x3FFF);
  EXPECT_EQ(dlg.objectName(), "473");
  EXPECT_EQ(dlg.windowTitle(), "Option groups");
  // The numbers do not rise with the row: 1721 stands at row 8, ahead of 1712, so the bit comes
  // from the row and not from the number.
  const int ids[CFG_GROUPS_N] = {1704, 1705, 1706, 1708, 1709, 1710, 1711,
                                 1713, 1721, 1712, 1714, 1717, 1719, 1723};
  const char* labels[CFG_GROUPS_N] = {
      "Common", "Drives", "Machine settings", "Impact engraving", "Laser", "Mill",
      "Surface 3D-scanner", "Mill scanner", "DXF import", "Test data acquisition",
      "Additional settings", "Vorblen settings", "Magnet test", "Warnings"};
  std::set<int> seen;
  for (size_t i = 0; i < CFG_GROUPS_N; ++i) {
    EXPECT_EQ(CfgGroupBoxes()[i].Id, ids[i]) << i;
    ASSERT_NE(Box(&dlg, i), nullptr) << i;
    EXPECT_EQ(Box(&dlg, i)->text().toStdString(), labels[i]) << CfgSectionName(1u << i);
    // Two rows sharing a number would make findChild return the same box for both bits.
    EXPECT_TRUE(seen.insert(ids[i]).second);
  }
}

TEST(CfgGroupsDlg, GroupsNotAvailableAreUntickedAndDisabledAndOkGivesOnlyAvailableTicks) {
  struct TCase {
    unsigned Current, Available, AfterOk;
  };
  // AfterOk is Current & Available: 0x2FF0 & 0x30F1 leaves 0x20F0.
  const TCase cases[] = {
      {0x3FFF, 0x3FFF, 0x3FFF},
      {0x3FFF, 0x0005, 0x0005},
      {0x0021, 0x3FFF, 0x0021},
      {0x2FF0, 0x30F1, 0x20F0},
      {0x0000, 0x1234, 0x0000},
  };
  for (const TCase& c : cases) {
    // 0xDEAD has bits above the fourteen groups, so no case can expect it, and a missing write
    // shows as clearly as an early one.
    unsigned mask = 0xDEAD;
    CDlgWrCfgFlags dlg(nullptr, &mask, c.Current, c.Available);
    EXPECT_EQ(Enabled(&dlg), c.Available) << c.Current;
    EXPECT_EQ(Ticked(&dlg), c.Current & c.Available) << c.Current;
    EXPECT_EQ(mask, 0xDEADu);  // nothing before OK
    Click(&dlg, IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(mask, c.AfterOk) << c.Current;
  }
}

TEST(CfgGroupsDlg, AllOnAndAllOffTickWhatIsAvailableAndTheUsersTicksCount) {
  unsigned mask = 0;
  CDlgWrCfgFlags dlg(nullptr, &mask, 0x0001, 0x0F0F);
  Click(&dlg, CFG_GROUPS_ALL_ON);
  EXPECT_EQ(Ticked(&dlg), 0x0F0Fu);
  EXPECT_EQ(Enabled(&dlg), 0x0F0Fu);
  Click(&dlg, CFG_GROUPS_ALL_OFF);
  EXPECT_EQ(Ticked(&dlg), 0u);
  Click(&dlg, IDOK);
  EXPECT_EQ(mask, 0u);

  CDlgWrCfgFlags again(nullptr, &mask, 0x3FFF, 0x3FFF);
  Click(&again, CFG_GROUPS_ALL_OFF);
  // Rows 3 and 13 are bits 0x0008 and 0x2000, together 0x2008.
  Box(&again, 3)->click();
  Box(&again, 13)->click();
  Click(&again, IDOK);
  EXPECT_EQ(mask, 0x2008u);
}

TEST(CfgGroupsDlg, CancelLeavesTheCallersMask) {
  unsigned mask = 0x0123;
  CDlgWrCfgFlags dlg(nullptr, &mask, 0x0123, 0x3FFF);
  // The boxes must differ from the caller's mask before Cancel, or an unwanted write would go
  // unseen.
  Click(&dlg, CFG_GROUPS_ALL_OFF);
  Click(&dlg, IDCANCEL);
  EXPECT_EQ(dlg.result(), IDCANCEL);
  EXPECT_EQ(mask, 0x0123u);
}

}  // namespace
