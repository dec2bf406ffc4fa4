// Copying chosen sections between option records: the chosen sections come over exactly, every
// other section stays.

#include "common/config/config_section_copy.h"

#include <gtest/gtest.h>

#include <string>

#include "common/config/config_sections.h"
#include "common/config/config_writer.h"
#include "common/options/options_record.h"
#include "support/varied_options.h"

namespace {

// Gives one section as the text the writer makes of it, so that sections can be compared without
// naming their fields. The visitor takes a record it may change, hence the copy.
std::string SectionText(const TOptions& o, unsigned section) {
  std::string text;
  TCfgWriter writer(text);
  TOptions copy = o;
  VisitCfgSection(section, writer, copy);
  return text;
}

constexpr unsigned kGroups = 0x3FFF;

TEST(ConfigSectionCopy, EachChosenSectionComesOverAndNoOtherChanges) {
  const TOptions from = VariedOptions();
  const TOptions before;
  // One bit at a time: the shift runs from 1 to 0x2000 and stops at 0x4000, which is above
  // kGroups, so 14 sections are tried.
  for (unsigned chosen = 1; chosen <= kGroups; chosen <<= 1) {
    // If the varied options matched the defaults in a section, the comparison below could not tell
    // a copy from no copy.
    ASSERT_NE(SectionText(from, chosen), SectionText(before, chosen)) << CfgSectionName(chosen);
    TOptions to = before;
    CopyCfgSections(from, to, chosen);
    for (unsigned section : CfgWriteOrder) {
      const TOptions& expected = section == chosen ? from : before;
      EXPECT_EQ(SectionText(to, section), SectionText(expected, section))
          << CfgSectionName(chosen) << " copied, " << CfgSectionName(section) << " compared";
    }
  }
}

TEST(ConfigSectionCopy, SeveralSectionsAtOnceAndNoneAtAll) {
  const TOptions from = VariedOptions();
  const TOptions before;
  const unsigned chosen = CFG_COMMON | CFG_IMPACT | CFG_ZCTL | CFG_WARNING;
  TOptions to = before;
  CopyCfgSections(from, to, chosen);
  for (unsigned section : CfgWriteOrder) {
    const TOptions& expected = (section & chosen) ? from : before;
    EXPECT_EQ(SectionText(to, section), SectionText(expected, section)) << CfgSectionName(section);
  }
  TOptions untouched = before;
  // An empty selection is valid and leaves the target as it was.
  CopyCfgSections(from, untouched, 0);
  for (unsigned section : CfgWriteOrder)
    EXPECT_EQ(SectionText(untouched, section), SectionText(before, section));
}

TEST(ConfigSectionCopy, ValuesComeOverExactlyNotAsTheFileWouldRoundThem) {
  TOptions from = VariedOptions();
  // 1601 units are 0.1000625 mm. Written as 0.10006 that would come back as 1600.96 units, so an
  // exact 1601 shows that the copy does not go through text.
  from.StepX = 1601;  // five decimals of millimetres do not hold it
  from.ScanOpt.SurfImgWMm = 123.456789;
  TOptions to;
  CopyCfgSections(from, to, CFG_MACHINE_DRIVES | CFG_SURF_SCAN_3D | CFG_MILL | CFG_ZCTL);
  EXPECT_EQ(to.StepX, 1601);
  EXPECT_EQ(to.ScanOpt.SurfImgWMm, 123.456789);
  EXPECT_EQ(to.InvModels[9].Name, "MINE");
  // The count and the index in use refer to the model list, so they have to come over together
  // with it.
  EXPECT_EQ(to.NInvModel, from.NInvModel);
  EXPECT_EQ(to.CurInvModel, from.CurInvModel);
  EXPECT_EQ(to.MDrive, from.MDrive);
  EXPECT_EQ(to.MillDriveMap, from.MillDriveMap);
  EXPECT_EQ(to.Mode, TOptions().Mode);  // Common was not chosen
}

}  // namespace
