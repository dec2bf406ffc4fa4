/*
 * Checks when UsesCombLayer returns the material's CombM as the magnification and when it returns
 * 1.
 */
#include "raster/material/comb_layer.h"

#include <gtest/gtest.h>

#include "common/options/options_record.h"
#include "raster/material/material.h"
#include "support/fake_main_frame.h"
#include "common/units_fixture.h"

namespace {

using CombLayerTest = UnitsGlobalsTest;

TEST_F(CombLayerTest, OnlyCombinedEngravingAtReducedResolutionMagnifies) {
  TMaterial m;
  m.MtMode = MT_COMBINED;
  m.CombM = 3;
  // This call comes before the fake frame exists and still gives CombM.
  EXPECT_EQ(UsesCombLayer(m), 1);  // no main frame

  TFakeMainFrame frame;
  struct Case {
    int mode, method, hiRes, magnification;
  };
  // CombM stays 3 throughout, so a result of 1 comes from the mode, method or resolution: the
  // first two cases differ only in hiRes.
  for (const Case& c : {Case{MD_ENGRAVE, MT_COMBINED, 0, 3}, Case{MD_ENGRAVE, MT_COMBINED, 1, 1},
                        Case{MD_ENGRAVE, MT_DOT, 0, 1}, Case{MD_ENGRAVE, MT_AMPLITUDE, 0, 1},
                        Case{MD_SURF, MT_COMBINED, 0, 1}, Case{MD_MILL, MT_COMBINED, 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.method << " " << c.hiRes);
    XOptions.Mode = c.mode;
    XOptions.IsHiResComb = c.hiRes;
    m.MtMode = c.method;
    EXPECT_EQ(UsesCombLayer(m), c.magnification);
  }
}

}  // namespace
