// The warning before raster work when pictures moved since the workpiece layout was last
// viewed.

#include <gtest/gtest.h>

#include "document/seams/null/window/null_doc_frame_services.h"
#include "link/wire/mx_codes.h"
#include "support/installed_seam.h"
#include "work/moves/move_flags.h"
#include "work/start/start_test_env.h"
#include "work/start/work_start.h"

namespace {

// Records the layout view switched on instead of refusing it silently.
class TStoneOfsDocFrame final : public TNullDocFrameServices {
 public:
  bool SetLayoutView(bool on) override {
    LayoutViewCalls.push_back(on);
    return true;
  }
  std::vector<bool> LayoutViewCalls;

 private:
  // Registers this object as the document frame service for as long as the fixture holds it, so a
  // layout view asked for by the start lands in LayoutViewCalls.
  TInstalledSeam<IDocFrameServices> Installed{gDocFrameServices, this};
};

class StoneOfsWarnTest : public TStartTest {
 protected:
  void SetUp() override {
    TStartTest::SetUp();
    ReadyPictureLayer(3);
    Window.StartAnswer = IDCANCEL;
    Frame->StoneOfsChanged = true;
    // Has to follow TStartTest::SetUp, which switches every start warning off.
    XOptions.IsShowWarnStoneOfs = 1;
  }
  int Start() { return PrepareStartWork(TR_BMP, MINF_SETWPZ, CHKABS, 1); }

  TStoneOfsDocFrame Doc;
};

TEST_F(StoneOfsWarnTest, StartWorkGoesOnAndClearsTheFlag) {
  Window.StoneOfsAnswer = WARN_STONE_OFS_START;
  Start();
  // The result of Start is not checked: the cancelled start dialog gives 0 as well, so only the
  // recorded dialog shows that the start went past the warning.
  EXPECT_EQ(Window.StoneOfsWarnings, 1);
  EXPECT_EQ(Window.Dialogs.size(), 1u) << "the start went on to its start dialog";
  EXPECT_FALSE(Frame->StoneOfsChanged);
  EXPECT_TRUE(Doc.LayoutViewCalls.empty());
}

TEST_F(StoneOfsWarnTest, PreviewOrClosingEndsTheStartBeforeAnyMachineCommand) {
  struct TCase {
    int Answer;
    bool FlagAfter;
    std::vector<bool> LayoutView;
  };
  // Preview clears the flag and switches the layout view on; closing the warning keeps the flag,
  // so the next start asks again.
  const TCase cases[] = {
      {WARN_STONE_OFS_PREVIEW, false, {true}},
      {IDCANCEL, true, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Answer);
    Frame->StoneOfsChanged = true;
    Doc.LayoutViewCalls.clear();
    Calls.Calls.clear();
    Window.Dialogs.clear();
    Window.StoneOfsAnswer = c.Answer;
    EXPECT_EQ(Start(), 0);
    EXPECT_TRUE(Window.Dialogs.empty());
    // The streamed front() is evaluated only when the check fails, that is when Calls holds at
    // least one entry.
    EXPECT_TRUE(Calls.Calls.empty()) << Calls.Calls.front();
    EXPECT_EQ(Frame->StoneOfsChanged, c.FlagAfter);
    EXPECT_EQ(Doc.LayoutViewCalls, c.LayoutView);
  }
}

TEST_F(StoneOfsWarnTest, AskedOnlyWhenFlaggedSwitchedOnOutsideTheFramesPanelAndAResume) {
  struct TCase {
    const char* Name;
    bool Flag;
    int Switch;
    bool FramePanel;
    bool Resume;
    bool Asked;
  };
  // The first row meets every condition for asking; each later row changes exactly one of them, so
  // a wrong count points to that condition.
  const TCase cases[] = {
      {"flagged", true, 1, false, false, true},
      {"not flagged", false, 1, false, false, false},
      {"switched off", true, 0, false, false, false},
      {"frames panel", true, 1, true, false, false},
      {"resume", true, 1, false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Window.StoneOfsWarnings = 0;
    Window.StoneOfsAnswer = IDCANCEL;
    Frame->StoneOfsChanged = c.Flag;
    Frame->FramePanelOpen = c.FramePanel;
    XOptions.IsShowWarnStoneOfs = c.Switch;
    gWorkThread.Command.IsResume_Continue = c.Resume;
    Start();
    EXPECT_EQ(Window.StoneOfsWarnings, c.Asked ? 1 : 0);
    // The resume row is the last one, so without this reset the global command would still be
    // marked as a resume after the loop.
    gWorkThread.Command.IsResume_Continue = false;
  }
}

TEST_F(StoneOfsWarnTest, WithoutAWindowTheStartGoesOnAsAfterStartWork) {
  SetWorkFrame(nullptr);
  // With no window set, WorkFrame() still gives a usable frame, and its default answer is to
  // start.
  EXPECT_EQ(WorkFrame().RunWarnStoneOfsDlg(), WARN_STONE_OFS_START);
  SetWorkFrame(&Window);
}

}  // namespace
