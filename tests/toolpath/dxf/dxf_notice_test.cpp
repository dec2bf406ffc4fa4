// The notice after a read: the entity types left out with their counts, and header units that
// differ from the "Measure units" setting; nothing when all was read in the drawing's units.

#include "toolpath/dxf/dxf_notice.h"

#include <gtest/gtest.h>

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
  r.InsUnits = 2;  // feet
  EXPECT_EQ(DxfReadNotice(r, false),
            "The drawing's header gives its units as the units of code 2; it was read in "
            "millimeters, as \"Measure units\" says.");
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
