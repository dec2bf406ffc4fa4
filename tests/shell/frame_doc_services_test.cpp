// What the main frame's document services answer for a caller that gives them no dialogs is
// what the do-nothing services answer: installing the frame's changes nothing there. The frame's
// own answers (its busy state, its work region) follow the frame.

#include "shell/frame_doc_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/frame/panel_rules.h"
#include "common/frame/ui_services.h"
#include "document/fake_layer_seams.h"
#include "document/seams/null/window/null_doc_frame_services.h"
#include "document/seams/null/window/null_document_services.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/scripted_ui.h"
#include "trace/icont/icont_record.h"
#include "work/cstart/start_contour_actions.h"
#include "work/icont/fake_icont_frame.h"

namespace {

struct TFrameAnswer {
  long long Result = -99;
  int ErrorId = -99;
  std::vector<std::string> Told;
};

TFrameAnswer AskFrame(bool told, const std::function<long long(int& errorId)>& call) {
  TScriptedUi ui;
  if (told) ui.Answer(IDOK);
  TFrameAnswer a;
  a.Result = call(a.ErrorId);
  for (const auto& shown : ui.Shown()) a.Told.push_back(shown.Caption + ": " + shown.Text);
  return a;
}

TEST(FrameDocServices, StandInsAnswerAsTheDoNothingServices) {
  TFrameDocServices frame{TFrameDocServices::THooks{}};
  TNullDocFrameServices noFrame;
  TNullDocumentServices noDocument;
  std::string name = "plate";
  std::vector<std::string> replaced;
  using TCall = std::function<long long(IDocFrameServices&, int&)>;
  const struct {
    const char* What;
    bool Told;
    TCall Call;
  } cases[] = {
      {"the layout view on", false,
       [](IDocFrameServices& s, int&) { return s.SetLayoutView(true); }},
      {"the layout view off", false,
       [](IDocFrameServices& s, int&) { return s.SetLayoutView(false); }},
      {"the tools let it close", false,
       [](IDocFrameServices& s, int&) { return s.ConfirmCloseTools(); }},
      {"a relief that is not there", false,
       [](IDocFrameServices& s, int& e) { return s.OpenRelief("/d/scan.kws", e, false, true); }},
      {"the layer name without its dialog", true,
       [&](IDocFrameServices& s, int&) { return s.AskLayerName(name); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const TFrameAnswer got = AskFrame(c.Told, [&](int& e) { return c.Call(frame, e); });
    const TFrameAnswer want = AskFrame(c.Told, [&](int& e) { return c.Call(noFrame, e); });
    EXPECT_EQ(got.Result, want.Result);
    EXPECT_EQ(got.ErrorId, want.ErrorId);
    EXPECT_EQ(got.Told.size(), c.Told ? 1u : 0u);
    EXPECT_EQ(got.Told, want.Told);
  }
  // The layout name without its dialog is cancelled in silence.
  const TFrameAnswer layout =
      AskFrame(false, [&](int&) { return frame.AskLayoutName(name, replaced); });
  EXPECT_EQ(layout.Result, noDocument.AskLayoutName(name, replaced));
  EXPECT_EQ(name, "plate");
}

}  // namespace

namespace {

// The input contour's save question has its say before the window closes, without the
// workpiece options: the program is closing, not taking the contour on.
TEST(FrameDocServices, TheInputContourAsksToSaveBeforeTheWindowCloses) {
  TFrameDocServices frame{TFrameDocServices::THooks{}};
  TFakeIContFrame icont;
  EXPECT_TRUE(frame.ConfirmCloseTools()) << "no input contour";
  gICont = std::make_unique<TICont>();
  icont.PanelOpen = true;
  icont.HasPoints = true;
  gICont->Points = {{0, 0}, {5000, 0}, {5000, 5000}};
  icont.Answers = {IDCANCEL, IDNO};
  EXPECT_FALSE(frame.ConfirmCloseTools());
  EXPECT_TRUE(frame.ConfirmCloseTools());
  EXPECT_EQ(icont.Dialogs, (std::vector<std::pair<bool, bool>>{{false, false}, {false, false}}));
  gICont.reset();
}

// The contour move dialog keeps the window open while it is up.
TEST(FrameDocServices, TheOpenContourMoveDialogKeepsTheWindow) {
  TFrameDocServices frame{TFrameDocServices::THooks{}};
  SetStartContourDlgOpen(true);
  EXPECT_FALSE(frame.ConfirmCloseTools());
  SetStartContourDlgOpen(false);
  EXPECT_TRUE(frame.ConfirmCloseTools());
}

}  // namespace

namespace {

// Busy while a machine command runs or waits to start, or the "Resume Job" dialog is open: the
// window then stays (the close asks a running engraving to pause).
TEST(FrameDocServices, TheFrameIsBusyWhileACommandRunsOrWaitsOrTheResumeDialogIsOpen) {
  TFrameDocServices frame{TFrameDocServices::THooks{}};
  TFakeMainFrame main;
  const struct {
    const char* What;
    bool Running, Pending, ResumeDialog, Busy;
  } cases[] = {
      {"idle", false, false, false, false},
      {"a command runs", true, false, false, true},
      {"a start is pending", false, true, false, true},
      {"the Resume Job dialog is open", false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    gWorkThread.Flags.WorkRunning = c.Running;
    gWorkThread.Flags.StartPending = c.Pending;
    main.ResumeDialogOpen = c.ResumeDialog;
    EXPECT_EQ(frame.IsBusy(), c.Busy);
  }
  gWorkThread.Flags.WorkRunning = false;
  gWorkThread.Flags.StartPending = false;
}

// A work region the user drew goes when a document opens, and the Work Region panel shows that;
// without one nothing is refreshed.
TEST(FrameDocServices, ClearingTheWorkRegionLeavesNoneAndRefreshesItsPanel) {
  TFrameDocServices frame{TFrameDocServices::THooks{}};
  TFakeMainFrame main;
  TFakePanels panels;
  main.WorkRgnKind = WRGN_USER_RECT;
  frame.ClearWorkRegion();
  EXPECT_EQ(main.GetWorkRgnKind(), 0);
  ASSERT_EQ(panels.PanelUpdates.size(), 1u);
  EXPECT_EQ(panels.PanelUpdates[0].first, PANEL_WORK_REGION);
  frame.ClearWorkRegion();
  EXPECT_EQ(panels.PanelUpdates.size(), 1u) << "no region: nothing to refresh";
}

}  // namespace
