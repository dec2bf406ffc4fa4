// The toolpath's switch between the commands read from the file and their surface-corrected
// copy: only a copy that can be read is taken.

#include <gtest/gtest.h>

#include "tp_model_fixture.h"

namespace {

class TpSurfCorrected : public TTpModelTest {
 protected:
  void SetUp() override {
    TTpModelTest::SetUp();
    SetCmds({TpMove(100, 0, 0, 0), TpMove(0, 100, 0, 1)});
  }
  // The corrected copy: the same moves with one point added.
  void WriteSurfCmds() {
    TMapArrayOf<TVecCmd>& a = gToolpath.SurfCmds;
    ASSERT_EQ(a.BeginWrite(Folder.File("surf")), 1);
    for (const TVecCmd& c : {TpMove(50, 0, 1, 0), TpMove(50, 0, -1, 0), TpMove(0, 100, 0, 1)})
      a.Append(c);
    ASSERT_EQ(a.Close(false), 1);
    ASSERT_EQ(a.OpenRead(Folder.File("surf"), TMapOpen::Read), 1);
  }
};

TEST_F(TpSurfCorrected, SwitchesBetweenTheReadListAndItsCorrectedCopy) {
  gToolpath.SetSurfCorrected(true);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive()) << "no copy yet";
  WriteSurfCmds();
  gToolpath.SetSurfCorrected(true);
  EXPECT_FALSE(gToolpath.IsPrimaryListActive());
  EXPECT_EQ(gToolpath.CmdCount(), 3);
  gToolpath.SetSurfCorrected(false);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive());
  EXPECT_EQ(gToolpath.CmdCount(), 2);
}

TEST_F(TpSurfCorrected, AClosedCopyIsNotTaken) {
  WriteSurfCmds();
  gToolpath.SurfCmds.CloseDelete();
  gToolpath.SetSurfCorrected(true);
  EXPECT_TRUE(gToolpath.IsPrimaryListActive());
  EXPECT_EQ(gToolpath.CmdCount(), 2);
}

}  // namespace
