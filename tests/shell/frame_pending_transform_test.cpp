// The main frame's answer to whoever must have real pictures before going on (opening, saving,
// closing, starting work): a pending scaling of the image frame is asked about first.

#include <gtest/gtest.h>

#include "document/layout_test_env.h"
#include "shell/frame_doc_services.h"

namespace {

using FramePendingTransform = TLayoutTest;

TEST_F(FramePendingTransform, APendingScalingIsAskedAboutAndCancelStopsTheCaller) {
  TFrameDocServices frame{TFrameDocServices::THooks{}};
  TLayer& l = MakeUniformLayer(4, 2, 100);
  gLayers->SetImgFrameLyrs();
  gLayers->SetTransformMode(true);
  gLayers->TransformScale = 1.5;
  Ui.Answer(IDCANCEL);

  EXPECT_FALSE(frame.ApplyPendingTransform());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Size of the image or group is changed. Confirm changes?");
  EXPECT_EQ(gLayers->IsTransform, 1);
  EXPECT_EQ(l.Img.Width, 4);

  Ui.Answer(IDNO);
  EXPECT_TRUE(frame.ApplyPendingTransform());
  EXPECT_EQ(gLayers->IsTransform, 0);
  EXPECT_EQ(l.Img.Width, 4);
}

}  // namespace
