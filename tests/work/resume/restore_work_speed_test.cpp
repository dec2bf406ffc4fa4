// A resumed raster job gets back the speed its trace ran at.

#include "work/moves/work_status_pos.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "work/resume/resume_test_env.h"

namespace {

class RestoreWorkSpeed_ : public TResumeTest {
 protected:
  void SetUp() override {
    TResumeTest::SetUp();
    TLayer& l = AddPicture("photo.bmp", 8, 6);
    l.Material.SetDefaultMaterial(false, XOptions);
    Layer = &l;
    Job = GreyJob();
    Job.Lyr = l.Slot;
  }
  TLayer* Layer = nullptr;
  TWorkState Job;
};

TEST_F(RestoreWorkSpeed_, TheSavedSpeedComesBackQuantisedToTheMaterial) {
  const int before = Layer->Material.V;
  ASSERT_GT(before, 200);
  Job.VStartX = before / 2;
  Load(Job);
  RestoreWorkSpeed();
  EXPECT_NE(Layer->Material.V, before);
  EXPECT_LE(std::abs(Layer->Material.V - Job.VStartX), Job.VStartX / 10)
      << "the nearest speed the timer gives";
}

// The machine thread's copy of the layer it works engraves at the speed put back.
TEST_F(RestoreWorkSpeed_, TheWorkedLayersCopyTakesTheSpeedToo) {
  {
    // The copy the machine thread took when the job was set up.
    std::lock_guard lock(gWorkThread.WorkLock);
    TWorkLayer worked;
    worked.Slot = Layer->Slot;
    worked.Layer = Layer;
    CopyMaterial(worked.Material, Layer->Material);
    gWorkThread.WorkLyr = std::move(worked);
  }
  Job.VStartX = Layer->Material.V / 2;
  Load(Job);
  RestoreWorkSpeed();
  std::lock_guard lock(gWorkThread.WorkLock);
  ASSERT_TRUE(gWorkThread.WorkLyr);
  EXPECT_EQ(gWorkThread.WorkLyr->Material.V, Layer->Material.V);
  EXPECT_EQ(gWorkThread.WorkLyr->Material.F, Layer->Material.F);
}

TEST_F(RestoreWorkSpeed_, NothingChangesWithoutARecordOrWhenTheSpeedIsTheSame) {
  const TMaterial before = Layer->Material;
  RestoreWorkSpeed();
  EXPECT_EQ(Layer->Material.V, before.V);
  EXPECT_EQ(Layer->Material.F, before.F);
  Job.VStartX = before.V;
  Load(Job);
  RestoreWorkSpeed();
  EXPECT_EQ(Layer->Material.V, before.V);
  EXPECT_EQ(Layer->Material.F, before.F) << "not even re-quantised";
}

// A record that holds no trace speed (one written before the speed was kept) must not leave
// the material with no frequency and no feed.
TEST_F(RestoreWorkSpeed_, ARecordWithoutTheTracesSpeedLeavesTheMaterialsSpeed) {
  const TMaterial before = Layer->Material;
  Job.VStartX = 0;
  Load(Job);
  RestoreWorkSpeed();
  EXPECT_EQ(Layer->Material.V, before.V);
  EXPECT_EQ(Layer->Material.F, before.F);
}

}  // namespace
