// What follows an opened document in engraving: the trace set refers to it, the warning about
// picture offsets is the new document's own, the layers' raster steps are fitted to the machine,
// and the work view takes the keys, whatever the outcome.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "document/open/doc_open_test_env.h"
#include "document/seams/work_thread_services.h"
#include "support/file_contents.h"
#include "trace/frame_set.h"

namespace {

class DocOpenFollow : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    for (const char* name : {"a.bmp", "b.bmp"})
      ASSERT_TRUE(WriteUniformPicture(HomeFile(name), 8, 6, 90));
  }
  void TearDown() override {
    gFrameSet.Reset(false);
    TDocOpenTest::TearDown();
  }
  // Opens the picture of that name in the home folder; its layer.
  TLayer& OpenPicture(const char* name) {
    EXPECT_NE(0, Doc.OpenFile(HomeFile(name), 2));
    return gLayers->GetLyr(gLayers->CurSlot);
  }
};

TEST_F(DocOpenFollow, TheTraceSetTakesTheOpenedDocumentAndStartsItsCountsAgain) {
  {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.Doc = nullptr;
    gFrameSet.Reason = TRC_TOO_WIDE;
    gFrameSet.NCells = 77;
  }
  OpenPicture("a.bmp");
  std::lock_guard lock(gFrameSet.Lock);
  EXPECT_EQ(gFrameSet.Doc, &Doc);
  EXPECT_EQ(gFrameSet.Reason, TRC_STARTED);
  EXPECT_EQ(gFrameSet.NCells, 0);
}

// "Seen": a warning about the offset of the picture before carried over to the next document.
// Now each open says whether its own picture lies away from the workpiece zero, unless a job
// resumes (its place on the workpiece is the job's).
TEST_F(DocOpenFollow, TheOffsetWarningIsTheOpenedPicturesOwn) {
  Frame.StoneOfsChanged = true;
  OpenPicture("a.bmp").X = 16000;
  EXPECT_FALSE(Frame.StoneOfsChanged) << "a picture at the zero: the warning before goes";
  // b's open records a's working layout with its place, which a takes again.
  OpenPicture("b.bmp");
  EXPECT_FALSE(Frame.StoneOfsChanged);
  EXPECT_EQ(OpenPicture("a.bmp").X, 16000);
  EXPECT_TRUE(Frame.StoneOfsChanged);

  OpenPicture("b.bmp");
  Resume.Flags = RESUME_CONTINUE;
  Frame.StoneOfsChanged = true;
  EXPECT_EQ(OpenPicture("a.bmp").X, 16000);
  EXPECT_FALSE(Frame.StoneOfsChanged) << "a job resumes";
}

TEST_F(DocOpenFollow, ALayoutsLayersAwayFromTheZeroDoNotWarn) {
  TLayer& l = AddPicture("c.bmp", 4, 4);
  l.Material.SetDefaultMaterial(false, XOptions);
  l.X = 32000;
  l.Y = 16000;
  WriteLayout(TLayoutContext());
  ResetLayers();
  Frame.StoneOfsChanged = true;
  EXPECT_NE(0, Doc.OpenFile(HomeFile("plate.kwl"), 2));
  ASSERT_EQ(gLayers->GetLyr(gLayers->CurSlot).X, 32000);
  EXPECT_FALSE(Frame.StoneOfsChanged);
}

// "Seen": a layout made on another machine kept that machine's raster steps. Every open that
// succeeds fits them to this machine; a failed open leaves an empty document with nothing to
// fit. The work view takes the keys either way.
TEST_F(DocOpenFollow, ASuccessfulOpenFitsTheStepsAndEveryOpenFocusesTheView) {
  OpenPicture("a.bmp");
  EXPECT_EQ(Materials.StepFixes, 1);
  EXPECT_EQ(View2D.Focused, 1);

  ASSERT_TRUE(WriteBytes(HomeFile("short.bmp"), std::vector<uint8_t>(20, 0)));
  Ui.Answer(IDOK);
  EXPECT_EQ(0, Doc.OpenFile(HomeFile("short.bmp"), 2));
  EXPECT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Materials.StepFixes, 1);
  EXPECT_EQ(View2D.Focused, 2);
}

}  // namespace
