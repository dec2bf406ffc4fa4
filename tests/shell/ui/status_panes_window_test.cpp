// The status bar's state pane and message pane in the real window: a failed stone preview, a
// trace being built beside no preview, and a message without a text giving way to the ready
// prompt.

#include <gtest/gtest.h>

#include <QLabel>
#include <mutex>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/stone_preview/stone_preview.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "trace/frame_set.h"

namespace {

// Forces the shared preview and trace states to chosen values, has a real main frame refresh its
// status bar, and reads the label texts back. Each state is written under its own lock, and
// nothing here starts a preview or a trace. Because both states are global and outlive the frame,
// the destructor puts them back to idle and none, so a later test does not inherit them.
class StatusPanes : public TFrameTest {
 protected:
  StatusPanes() {
    Frame.OnCreate();
    Frame.show();
  }
  ~StatusPanes() override {
    {
      // The inner block releases this lock before the trace's is taken, so the two are not held
      // together.
      std::lock_guard lock(gStonePreview.Lock);
      gStonePreview.State = SP_IDLE;
    }
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = TRS_NONE;
  }
  // Finds the label by object name and uses it unchecked, so the id must belong to an existing
  // pane.
  std::string Pane(const char* id) { return Frame.findChild<QLabel*>(id)->text().toStdString(); }
  void PreviewState(int state) {
    std::lock_guard lock(gStonePreview.Lock);
    gStonePreview.State = state;
  }
  void TraceState(int state) {
    std::lock_guard lock(gFrameSet.Lock);
    gFrameSet.State = state;
  }

  CMainFrame Frame;
};

TEST_F(StatusPanes, AFailedPreviewShowsErrorWhateverTheTraceDoes) {
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  for (int trace : {TRS_NONE, TRS_BUILDING, TRS_READY}) {
    TraceState(trace);
    PreviewState(SP_FAILED);
    Frame.UpdateStatusPanes(-1);
    EXPECT_EQ(Pane("33198"), "ERROR") << trace;
  }
}

TEST_F(StatusPanes, ATraceBuildingBesideNoPreviewShowsBothPercentages) {
  PreviewState(SP_IDLE);
  TraceState(TRS_BUILDING);
  Frame.UpdateStatusPanes(-1);
  const std::string text = Pane("33198");
  // Searching backwards from position 0 can match only at the start, so this is a "begins with T:"
  // check.
  EXPECT_EQ(text.rfind("T:", 0), 0u) << text;
  EXPECT_NE(text.find("% S:0%"), std::string::npos) << text;
}

TEST_F(StatusPanes, OutsideEngravingThePaneIsBlank) {
  XOptions.Mode = MD_MILL;
  Frame.UpdateStatusPanes(-1);
  EXPECT_EQ(Pane("33198"), LoadStr(924));
}

TEST_F(StatusPanes, AMessageWithoutATextEmptiesThePaneAndTheReadyPromptFollows) {
  constexpr int kNoSuchText = 7;
  ASSERT_EQ(LoadStr(kNoSuchText), "");
  // Another message goes first, so the empty pane comes from the second call.
  Frame.SetStatusText(132, false);
  Frame.SetStatusText(kNoSuchText, false);
  EXPECT_EQ(Pane("StatusPane0"), "");
  Frame.OnIdleStep();
  EXPECT_EQ(Pane("StatusPane0"), "Ready");
}

}  // namespace
