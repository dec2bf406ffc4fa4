/*
 * Follows a machine position from raw steps to the texts of the information bar and, in milling,
 * to the tool of the 3D pane. ShowWorkValues formats values given in mm, while ShowWorkPos first
 * scales the steps, adds the offset and chooses the source of the third value. The fixture's
 * options set the scale: 1/100 mm on X and Y, 1/1000 mm on Z.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/seams/null/window/null_mill_view_services.h"
#include "support/installed_seam.h"
#include "views/toolpath_3d/toolpath_scene.h"
#include "work/info/info_bar_ids.h"
#include "work/info/info_bar_outputs.h"
#include "work/info/info_bar_test_env.h"

namespace {

using WorkPosDisplay = TInfoBarTest;

struct TShown {
  std::string x, y, third;
};

TEST_F(WorkPosDisplay, ValuesByModeAndUnit) {
  struct TCase {
    int mode;
    int inches;
    double x, y, third;
    TShown shown;
  };
  // Milling shows three decimals in mm and four in inches. The other modes use one or two for X
  // and Y but four for the third value. 1.25 is an exact tie and rounds to the even digit, 1.2.
  const TCase cases[] = {
      {MD_MILL, 0, 12.3456, -7.5, 0.25, {"12.346", "-7.500", "0.250"}},
      {MD_MILL, 1, 25.4, -50.8, 2.54, {"1.0000", "-2.0000", "0.1000"}},
      {MD_ENGRAVE, 0, 12.34, 7.26, 0.5, {"12.3", "7.3", "0.5000"}},
      {MD_ENGRAVE, 1, 25.4, 12.7, 2.54, {"1.00", "0.50", "0.1000"}},
      {MD_SURF, 0, 1.25, 2.0, -3.25, {"1.2", "2.0", "-3.2500"}},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.mode;
    XOptions.IsInches = c.inches;
    ShowWorkValues(c.x, c.y, c.third);
    EXPECT_EQ(Text(IDC_INFO_X), c.shown.x) << c.mode << c.inches;
    EXPECT_EQ(Text(IDC_INFO_Y), c.shown.y) << c.mode << c.inches;
    EXPECT_EQ(Text(IDC_INFO_THIRD), c.shown.third) << c.mode << c.inches;
  }
}

TEST_F(WorkPosDisplay, EngravingAddsTheInformationOffset) {
  gWorkOffsets.PtOfsInfo = {100, -50};
  gWorkThread.Link.RsErrCount = 2;
  const int32_t point[4] = {1000, 2000, 500, 0};
  ShowWorkPos(4, point, true);
  // (1000 + 100) / 100 = 11.0 and (2000 - 50) / 100 = 19.5; Z takes no offset.
  EXPECT_EQ(Text(IDC_INFO_X), "11.0");
  EXPECT_EQ(Text(IDC_INFO_Y), "19.5");
  EXPECT_EQ(Text(IDC_INFO_THIRD), "0.5000");
  EXPECT_EQ(Text(IDC_INFO_FRAME), "4");
  EXPECT_EQ(Text(IDC_INFO_RS_ERRORS), "RS= 2");

  XOptions.Mode = MD_MILL;
  ShowWorkPos(-1, point, false);
  EXPECT_EQ(Text(IDC_INFO_X), "10.000") << "the offset belongs to engraving";
  EXPECT_EQ(Text(IDC_INFO_Y), "20.000");
  EXPECT_EQ(Text(IDC_INFO_THIRD), "0.500");
  EXPECT_EQ(Text(IDC_INFO_FRAME), "4") << "a frame below 0 leaves the frame shown";
}

class TWorkPosPane final : public TNullMillViewServices {
 public:
  bool Has3DView() override { return true; }
  void Redraw3DView() override { ++Redraws; }
  int Redraws = 0;

 private:
  // Declared after Redraws, so the counter is initialised before the pane is installed.
  TInstalledSeam<IMillViewServices> Installed{gMillViewServices, this};
};

TEST_F(WorkPosDisplay, ADrawnPositionMovesTheMillingPanesTool) {
  XOptions.Mode = MD_MILL;
  TWorkPosPane pane;
  const double origin[3] = {0, 0, 0};
  // Gives the tool a known place, so that the drawn position is a real move.
  SetToolpathToolPos(origin);
  const int32_t point[4] = {1000, 2000, 500, 0};
  ShowWorkPos(4, point, false);
  EXPECT_EQ(pane.Redraws, 0) << "not drawn";
  ShowWorkPos(4, point, true);
  EXPECT_EQ(pane.Redraws, 1);
  const double shown[3] = {10, 20, 0.5};
  // Returns false for a place the tool already has, which proves that ShowWorkPos moved it to 10,
  // 20, 0.5.
  EXPECT_FALSE(SetToolpathToolPos(shown)) << "the tool stands there already";
}

// The fourth value of the point is the sensor's reading, scaled by K_ld_mkm / 1000. It replaces Z
// in MD_SURF even with IsLaserScan at 0, but in milling it needs both the TR_SGRID task and
// IsLaserScan. A reading of 0x7FFF shows as zero and does not fall back to Z.
TEST_F(WorkPosDisplay, TheThirdValueIsTheLaserSensorsReadingWhileItScans) {
  XOptions.K_ld_mkm = 5;
  struct TCase {
    int mode;
    int trace;
    int laserScan;
    int32_t z, w4;
    const char* third;
  };
  const TCase cases[] = {
      {MD_SURF, TR_NULL, 0, 500, 2000, "10.0000"},   // 2000 x 5 / 1000
      {MD_SURF, TR_NULL, 0, 500, 0x7FFF, "0.0000"},  // no reading
      {MD_MILL, TR_SGRID, 1, 500, 100, "0.500"},      {MD_MILL, TR_SGRID, 1, 500, 0x7FFF, "0.000"},
      {MD_MILL, TR_SGRID, 0, 250, 100, "0.250"},  // a touch probe: Z
      {MD_MILL, TR_VEC, 1, 250, 100, "0.250"},    // no scan: Z
      {MD_ENGRAVE, TR_BMP, 1, -1500, 100, "-1.5000"},
  };
  for (const TCase& c : cases) {
    XOptions.Mode = c.mode;
    XOptions.IsLaserScan = c.laserScan;
    gWorkThread.Command.TaskTraceId = c.trace;
    const int32_t point[4] = {0, 0, c.z, c.w4};
    ShowWorkPos(-1, point, false);
    EXPECT_EQ(Text(IDC_INFO_THIRD), c.third) << c.mode << " " << c.trace << " " << c.laserScan;
  }
}

// Here 0x7FFF stands in the Z value itself and gives -1000 in place of 32.767; an ordinary Z is
// still scaled, 2000 to 2.
TEST_F(WorkPosDisplay, AnEdgeScanWithoutZShowsMinus1000) {
  TEdgeScanSet edgeScan;
  const int32_t noZ[4] = {0, 0, 0x7FFF, 0};
  ShowWorkPos(-1, noZ, false);
  EXPECT_EQ(Text(IDC_INFO_THIRD), "-1000.0000");
  const int32_t withZ[4] = {0, 0, 2000, 0};
  ShowWorkPos(-1, withZ, false);
  EXPECT_EQ(Text(IDC_INFO_THIRD), "2.0000");
}

TEST_F(WorkPosDisplay, NothingWithoutAnInformationBar) {
  Bar.HasBar = false;
  const int32_t point[4] = {1000, 2000, 500, 0};
  ShowWorkPos(4, point, true);
  ShowWorkValues(1, 2, 3);
  EXPECT_EQ(Bar.Writes, 0);
}

}  // namespace
