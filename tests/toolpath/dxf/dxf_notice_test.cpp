// The notice after a read: the entity types left out with their counts, and header units that
// differ from the "Measure units" setting; nothing when all was read in the drawing's units.

#include "toolpath/dxf/dxf_notice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DxfNotice, NamesWhatWasLeftOutAndUnitsOtherThanTheSetting) {
  TDxfReadReport r;
  EXPECT_EQ(DxfReadNotice(r, false), "");
  r.InsUnits = 0;  // no units given
  EXPECT_EQ(DxfReadNotice(r, true), "");
  r.InsUnits = 4;
  EXPECT_EQ(DxfReadNotice(r, false), "");
  EXPECT_EQ(DxfReadNotice(r, true),
            "The drawing's header gives its units as millimeters; it was read in inches, as "
            "\"Measure units\" says.");
  const struct {
    int InsUnits;
    const char* Name;
  } others[] = {{2, "feet"}, {5, "centimeters"}, {6, "meters"}, {10, "the units of code 10"}};
  for (const auto& o : others) {
    r.InsUnits = o.InsUnits;
    EXPECT_EQ(DxfReadNotice(r, false), std::string("The drawing's header gives its units as ") +
                                           o.Name +
                                           "; it was read in millimeters, as "
                                           "\"Measure units\" says.");
  }
  r.InsUnits = 1;
  r.Skipped = {{"INSERT", 2}, {"TEXT", 1}};
  EXPECT_EQ(DxfReadNotice(r, true),
            "These parts of the drawing were not read: 2 \u00d7 INSERT, 1 \u00d7 TEXT.");
  EXPECT_EQ(
      DxfReadNotice(r, false),
      "These parts of the drawing were not read: 2 \u00d7 INSERT, 1 \u00d7 TEXT.\n\nThe drawing's "
      "header gives its units as inches; it was read in millimeters, as \"Measure units\" "
      "says.");
}

}  // namespace
