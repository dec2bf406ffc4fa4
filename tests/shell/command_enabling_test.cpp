/*
 * Checks which commands are available in various program states and which carry a check mark. A
 * TCmdState describes the state; GetCmdState builds it from the options, the work thread and the
 * main frame, and tests also make it by hand with Mill, Engrave and With. IsCmdEnabled is compared
 * with lists of command ids, while GetCmdUi gives the answer for the user interface, which can
 * differ from the lists in both directions. The expected lists are kept here as sorted sets and
 * combined with Minus, Plus and Both.
 */
#include "shell/command_enabling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "common/options/options_record.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/options_guard.h"

namespace {

using TIdSet = std::set<int>;

// The policy's lists, by number, in the order the enabling rules give them.
const TIdSet kMillNoToolpath = {32786, 32798, 32839, 32859, 32871, 32873, 32874, 32891, 32966,
                                32982, 32987, 33028, 33057, 33071, 33078, 33116, 33117, 33145,
                                33173, 33204, 33301, 33302, 33314, 33356, 33375, 57601, 57665};
// The ids kept while milling work runs; without a toolpath the cases intersect this list with
// kMillNoToolpath, so both conditions must allow a command.
const TIdSet kMillBusy = {32775, 32784, 32865, 32891, 32918, 32919, 32921, 32922,
                          33039, 33057, 33076, 33077, 33078, 33116, 33119, 33120,
                          33301, 33329, 33330, 33333, 33342, 33350, 33352};
// Has neither stop (32775) nor pause (32784), unlike kMillBusy and kMillViewDialog.
const TIdSet kMillContinue = {32918, 32919, 32921, 32922, 33057, 33076,
                              33077, 33116, 33333, 33350, 33352, 57665};
const TIdSet kMillViewDialog = {32775, 32784, 32918, 32919, 32921, 32922, 33057,
                                33076, 33077, 33301, 33333, 33350, 33352, 57665};
// While busy this list is intersected with kMillBusy, which leaves eleven ids such as 32775 and
// 33078 and drops file commands such as 57601.
const TIdSet kMillFrames = {32775, 32784, 32859, 32918, 32919, 32921, 32922, 33018, 33057,
                            33076, 33077, 33078, 33080, 33333, 57600, 57601, 57665};

// The base for an engraving layer without content and for relief scanning without content. It
// holds start (32771), which GetCmdUi still refuses in engraving.
const TIdSet kEmptyLayer = {32771, 32786, 32798, 32805, 32839, 32840, 32842, 32859, 32866, 32868,
                            32871, 32873, 32874, 32891, 32927, 32944, 32959, 32966, 32972, 32973,
                            32982, 32987, 32989, 33013, 33018, 33022, 33028, 33078, 33145, 33173,
                            33175, 33196, 33204, 33210, 33211, 33212, 33227, 33230, 33232, 33254,
                            33288, 33302, 33358, 33367, 33380, 57601, 57665};
const TIdSet kEmptyLayerStone = {32800, 32828, 32829, 32856, 32857, 33087,
                                 33088, 33090, 33203, 33233, 33262};
// Added for a layout document even outside the layout view, so undo (57643) is allowed there on an
// empty layer.
const TIdSet kEmptyLayerLayoutDoc = {57600, 57603, 57604, 57643, 57644};
const TIdSet kTransform = {32771, 32781, 32783, 32796, 32799, 32800, 32805, 32816, 32821,
                           32825, 32826, 32855, 32856, 32857, 32861, 32866, 32867, 32880,
                           32946, 32971, 33018, 33088, 33090, 33222, 33227, 33247, 33262,
                           33291, 57600, 57601, 57603, 57604, 57664, 57665, 59392};
const TIdSet kFrames = {32775, 32783, 32784, 32799, 32800, 32805, 32825, 32840, 32855,
                        32856, 32857, 32859, 32876, 32895, 32944, 32946, 32959, 33004,
                        33013, 33031, 33175, 33227, 57600, 57601, 57603, 57604, 57665};
// Ids for running work in engraving and in relief scanning. The frames panel narrows it further:
// busy with that panel open, an id must be in both lists.
const TIdSet kBusy = {32775, 32783, 32784, 32799, 32800, 32805, 32825, 32840, 32855, 32856,
                      32857, 32865, 32866, 32876, 32891, 32895, 32918, 32919, 32921, 32922,
                      32944, 32946, 32959, 33004, 33013, 33031, 33116, 33175, 33350, 33352};
// This list and kLayoutOnly are taken away at the end as opposites: this one in the layout view,
// kLayoutOnly outside it. For an empty layer in the layout view it removes 32842 and 32944.
// Milling uses neither.
const TIdSet kNotInLayoutView = {32796, 32842, 32944, 32946, 32957};
const TIdSet kLayoutOnly = {33210, 33211, 33212, 33217, 33233, 33234, 33235, 33236, 33237, 33240,
                            33242, 33244, 33247, 33249, 33250, 33262, 33268, 33269, 33282};
const TIdSet kContinue = {32783, 32799, 32800, 32805, 32825, 32840, 32855, 32856,
                          32857, 32944, 32946, 32959, 33013, 33149, 57665};

TIdSet Minus(const TIdSet& a, const TIdSet& b) {
  TIdSet out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}
TIdSet Plus(const TIdSet& a, const TIdSet& b) {
  TIdSet out = a;
  out.insert(b.begin(), b.end());
  return out;
}
TIdSet Both(const TIdSet& a, const TIdSet& b) {
  TIdSet out;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
  return out;
}
// Both iterators must belong to one container, so GetAllCommandIds has to return the same list on
// both calls.
TIdSet AllIds() { return TIdSet(GetAllCommandIds().begin(), GetAllCommandIds().end()); }

// Idle milling with a toolpath, the state in which the lists allow all commands.
TCmdState Mill() {
  TCmdState s;
  s.Mode = MD_MILL;
  s.ToolpathLoaded = true;
  return s;
}
// stone sets IsStone, the flag for the layout view, which decides whether kNotInLayoutView or
// kLayoutOnly is removed.
TCmdState Engrave(bool content, bool stone = false) {
  TCmdState s;
  s.Mode = MD_ENGRAVE;
  s.LayerHasContent = content;
  s.IsStone = stone;
  return s;
}
// Takes the state by value, so a shared base such as busy in WorkCommandUpdates stays as it was.
TCmdState With(TCmdState s, const std::function<void(TCmdState&)>& change) {
  change(s);
  return s;
}

}  // namespace

TEST(CmdEnabling, EveryListedIdIsACommand) {
  // An id missing from the command table would go unnoticed in lists that are only subtracted,
  // such as kLayoutOnly.
  const TIdSet all = AllIds();
  for (const TIdSet* list : {&kMillNoToolpath, &kMillBusy, &kMillContinue, &kMillViewDialog,
                             &kMillFrames, &kEmptyLayer, &kEmptyLayerStone,
                             &kEmptyLayerLayoutDoc, &kTransform, &kFrames, &kBusy,
                             &kNotInLayoutView, &kLayoutOnly, &kContinue})
    for (int id : *list) EXPECT_TRUE(all.count(id)) << id;
  // The order is checked on the list itself, since the set made by AllIds is sorted whatever the
  // list's order.
  EXPECT_TRUE(std::is_sorted(GetAllCommandIds().begin(), GetAllCommandIds().end()));
  // The sixteen recent-file commands, 57616 to 57631.
  for (int id = 57616; id <= 57631; ++id) EXPECT_TRUE(all.count(id)) << id;
}

// Each state against every command: enabled exactly when the lists say so.
TEST(CmdEnabling, ListsPerModeAndState) {
  const TIdSet all = AllIds();
  struct TCase {
    std::string Name;
    TCmdState State;
    TIdSet Enabled;
  };
  const TCase cases[] = {
      {"milling idle", Mill(), all},
      {"milling without toolpath", With(Mill(), [](TCmdState& s) { s.ToolpathLoaded = false; }),
       kMillNoToolpath},
      {"milling without toolpath, moving",
       With(Mill(),
            [](TCmdState& s) {
              // Stop (32775) is missing from kMillNoToolpath but is allowed for a running move, so
              // it is added before intersecting with kMillBusy. The result is 32775, 32891, 33057,
              // 33078, 33116 and 33301.
              s.ToolpathLoaded = false;
              s.Busy = true;
              s.RunningMCmd = MCMD_MOVEPOS;
            }),
       Both(Plus(kMillNoToolpath, {32775}), kMillBusy)},
      {"milling without toolpath, engraving command",
       With(Mill(),
            [](TCmdState& s) {
              // With an engraving command running and no toolpath, stop is not added, so the same
              // intersection has no 32775.
              s.ToolpathLoaded = false;
              s.Busy = true;
              s.RunningMCmd = MCMD_VECTOR;
            }),
       Both(kMillNoToolpath, kMillBusy)},
      {"milling busy", With(Mill(), [](TCmdState& s) { s.Busy = true; }), kMillBusy},
      {"milling continue dialog", With(Mill(), [](TCmdState& s) { s.ContinueDialogOpen = true; }),
       kMillContinue},
      {"milling view dialog", With(Mill(), [](TCmdState& s) { s.MillViewDialogOpen = true; }),
       kMillViewDialog},
      {"milling frames panel", With(Mill(), [](TCmdState& s) { s.FramePanelActive = true; }),
       kMillFrames},
      {"milling busy with frames panel",
       With(Mill(),
            [](TCmdState& s) {
              s.Busy = true;
              s.FramePanelActive = true;
            }),
       Both(kMillBusy, kMillFrames)},
      {"engraving picture", Engrave(true), Minus(all, kLayoutOnly)},
      {"engraving layout view", Engrave(true, true), Minus(all, kNotInLayoutView)},
      {"engraving empty layer", Engrave(false), Minus(kEmptyLayer, kLayoutOnly)},
      {"engraving empty layer, layout view", Engrave(false, true),
       Minus(Plus(Plus(kEmptyLayer, kEmptyLayerStone), {32825, 32855}), kNotInLayoutView)},
      {"engraving empty layer, layout document",
       With(Engrave(false), [](TCmdState& s) { s.IsLayoutDoc = true; }),
       Minus(Plus(kEmptyLayer, kEmptyLayerLayoutDoc), kLayoutOnly)},
      {"engraving empty layer, vector screen",
       With(Engrave(false), [](TCmdState& s) { s.VectorScreenMode = true; }),
       Minus(Plus(kEmptyLayer, {33057, 33116}), kLayoutOnly)},
      {"engraving busy", With(Engrave(true), [](TCmdState& s) { s.Busy = true; }),
       Minus(kBusy, kLayoutOnly)},
      {"engraving busy in layout view",
       With(Engrave(true, true), [](TCmdState& s) { s.Busy = true; }),
       Minus(kBusy, kNotInLayoutView)},
      {"engraving transform",
       With(Engrave(true, true), [](TCmdState& s) { s.TransformMode = true; }),
       Minus(kTransform, kNotInLayoutView)},
      {"engraving frames panel",
       With(Engrave(true), [](TCmdState& s) { s.FramePanelActive = true; }),
       Minus(kFrames, kLayoutOnly)},
      {"engraving frames panel, busy",
       With(Engrave(true),
            [](TCmdState& s) {
              s.FramePanelActive = true;
              s.Busy = true;
            }),
       Minus(Both(kFrames, kBusy), kLayoutOnly)},
      {"engraving continue dialog",
       With(Engrave(true), [](TCmdState& s) { s.ContinueDialogOpen = true; }),
       Minus(kContinue, kLayoutOnly)},
      {"relief scan", With(Engrave(false), [](TCmdState& s) { s.Mode = MD_SURF; }),
       Minus(kEmptyLayer, kLayoutOnly)},
      {"relief scan busy",
       With(Engrave(true),
            [](TCmdState& s) {
              s.Mode = MD_SURF;
              s.Busy = true;
            }),
       Minus(kBusy, kLayoutOnly)},
  };
  // Two one-way differences, so a failure names the ids that are wrong and says whether they are
  // extra or missing.
  for (const TCase& c : cases) {
    TIdSet enabled;
    for (int id : all)
      if (IsCmdEnabled(id, c.State)) enabled.insert(id);
    EXPECT_EQ(Minus(enabled, c.Enabled), TIdSet()) << c.Name << ": enabled but not listed";
    EXPECT_EQ(Minus(c.Enabled, enabled), TIdSet()) << c.Name << ": listed but disabled";
  }
}

TEST(CmdEnabling, MillingWithoutToolpathRefusesStartButKeepsViewAndOptions) {
  const TCmdState s = With(Mill(), [](TCmdState& st) { st.ToolpathLoaded = false; });
  EXPECT_EQ(IsCmdEnabled(32771, s), 0);          // F9 Start
  // Start is refused by both functions; one does not follow from the other, since GetCmdUi can
  // differ from IsCmdEnabled.
  EXPECT_FALSE(GetCmdUi(32771, s).Enabled);
  EXPECT_EQ(IsCmdEnabled(33057, s), 1);          // "3D view"
  EXPECT_EQ(IsCmdEnabled(32798, s), 1);          // "Options..."
  EXPECT_EQ(IsCmdEnabled(33078, s), 1);          // "View settings..."
  EXPECT_EQ(IsCmdEnabled(57601, s), 1);          // "Open..."
  // The mode switches stay open, so the user can leave milling without a toolpath.
  for (int mode : {33204, 33173, 32873, 32874}) EXPECT_EQ(IsCmdEnabled(mode, s), 1) << mode;
}

// Each case starts from an idle engraving layer without content and changes just what its name
// tells, because these commands depend on more than list membership.
TEST(CmdEnabling, EmptyLayerConditionalAnswers) {
  struct TCase {
    const char* Name;
    std::function<void(TCmdState&)> Change;
    int Id;
    int Expected;
  };
  const TCase cases[] = {
      {"stop idle", [](TCmdState&) {}, 32775, 0},
      {"stop while moving",
       [](TCmdState& s) {
         s.Busy = true;
         s.RunningMCmd = MCMD_MOVEPOS;
       },
       32775, 1},
      {"stop while taking the contour",
       [](TCmdState& s) {
         s.Busy = true;
         s.RunningMCmd = MCMD_ICONT;
       },
       32775, 1},
      {"stop while scanning the surface grid",
       [](TCmdState& s) {
         s.Busy = true;
         s.RunningMCmd = MCMD_ENGRAVE;
         // This flag makes the difference: with MCMD_ENGRAVE alone, as in the next case, stop is
         // refused.
         s.RunningTracesSGrid = true;
       },
       32775, 1},
      {"stop while engraving",
       [](TCmdState& s) {
         s.Busy = true;
         s.RunningMCmd = MCMD_ENGRAVE;
       },
       32775, 0},
      {"fit without contour modes", [](TCmdState&) {}, 32783, 0},
      {"fit in input contour", [](TCmdState& s) { s.InputContourMode = true; }, 32783, 1},
      {"fit in edge scan", [](TCmdState& s) { s.EdgeScanMode = true; }, 32783, 1},
      {"zoom 100% in layout view", [](TCmdState& s) { s.IsStone = true; }, 32825, 1},
      {"zoom 100% in layout view and input contour",
       [](TCmdState& s) {
         // Input contour mode overrides the layout view's permission for this zoom.
         s.IsStone = true;
         s.InputContourMode = true;
       },
       32825, 0},
      {"zoom 100% outside the layout view", [](TCmdState&) {}, 32825, 0},
      {"undo in a layout", [](TCmdState& s) { s.IsLayoutDoc = true; }, 57643, 1},
      {"undo in a picture", [](TCmdState&) {}, 57643, 0},
      {"cut with an empty layer", [](TCmdState& s) { s.IsLayoutDoc = true; }, 57635, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(IsCmdEnabled(c.Id, With(Engrave(false), c.Change)), c.Expected) << c.Name;
}

// The kind can settle an answer against the lists: 32861 stays enabled while busy although kBusy
// lacks it, and 33145 is disabled although kEmptyLayer and kMillNoToolpath list it. Numbers that
// are no command, 32772 and 0 here, are Unknown.
TEST(CmdEnabling, UpdateKinds) {
  struct TCase {
    int Id;
    TCmdUpdateKind Kind;
  };
  const TCase cases[] = {
      {57601, TCmdUpdateKind::Generic},        {33302, TCmdUpdateKind::Generic},
      {32771, TCmdUpdateKind::Specific},       {57620, TCmdUpdateKind::Specific},
      {32875, TCmdUpdateKind::Specific},       {32861, TCmdUpdateKind::AlwaysEnabled},
      {33379, TCmdUpdateKind::AlwaysEnabled},  {33074, TCmdUpdateKind::AlwaysEnabled},
      {33145, TCmdUpdateKind::AlwaysDisabled}, {33149, TCmdUpdateKind::AlwaysDisabled},
      {33373, TCmdUpdateKind::NoChange},       {32869, TCmdUpdateKind::NoAction},
      {33304, TCmdUpdateKind::NoAction},       {59392, TCmdUpdateKind::Framework},
      {32772, TCmdUpdateKind::Unknown},        {0, TCmdUpdateKind::Unknown},
  };
  for (const TCase& c : cases) EXPECT_EQ(GetCmdUpdateKind(c.Id), c.Kind) << c.Id;
}

// Tests the answer of GetCmdUi, which adds conditions to the lists. Start is refused when
// engraving an empty layer although kEmptyLayer holds 32771, and the surface scanner panel (32875)
// is enabled in relief scanning without content although kEmptyLayer lacks it. An unknown id such
// as 12345 is enabled.
TEST(CmdEnabling, WorkCommandUpdates) {
  struct TCase {
    const char* Name;
    TCmdState State;
    int Id;
    bool Enabled;
  };
  // Running work for several cases: Busy and WorkExecuting are separate flags, and the edge scan
  // case clears the second one alone.
  const TCmdState busy = With(Engrave(true), [](TCmdState& s) {
    s.Busy = true;
    s.RunningMCmd = MCMD_ENGRAVE;
    s.WorkExecuting = true;
  });
  const TCase cases[] = {
      {"start engraving a picture", Engrave(true), 32771, true},
      {"start engraving an empty layer", Engrave(false), 32771, false},
      {"start relief scan without content",
       With(Engrave(false), [](TCmdState& s) { s.Mode = MD_SURF; }), 32771, true},
      {"start milling", Mill(), 32771, true},
      {"start from the frames panel, relative coordinates",
       With(Engrave(true),
            [](TCmdState& s) {
              // Starting from the frames panel in engraving needs absolute coordinates, which this
              // state does not set.
              s.FramePanelActive = true;
              s.RasterFrameCount = 10;
            }),
       32771, false},
      {"start from a frame, absolute coordinates",
       With(Engrave(true),
            [](TCmdState& s) {
              s.FramePanelActive = true;
              s.IsAbsCoords = 1;
              // Frames count from 0, so with ten frames 8 still has a successor and start is
              // enabled; at 9, the last one, it is refused.
              s.FramePanelCurFrame = 8;
              s.RasterFrameCount = 10;
            }),
       32771, true},
      {"start from a frame while work runs",
       With(Engrave(true),
            [](TCmdState& s) {
              s.FramePanelActive = s.Busy = true;
              s.IsAbsCoords = 1;
              s.RasterFrameCount = 10;
            }),
       32771, false},
      {"start milling from a frame",
       With(Mill(),
            [](TCmdState& s) {
              // Milling has no such rule: start is enabled without setting absolute coordinates,
              // and although kMillFrames lacks 32771.
              s.FramePanelActive = true;
              s.RasterFrameCount = 2;
            }),
       32771, true},
      {"start from the last frame",
       With(Engrave(true),
            [](TCmdState& s) {
              s.FramePanelActive = true;
              s.IsAbsCoords = 1;
              s.FramePanelCurFrame = 9;
              s.RasterFrameCount = 10;
            }),
       32771, false},
      {"stop idle", Engrave(true), 32775, false},
      {"stop busy", busy, 32775, true},
      {"stop with the pause dialog", With(busy, [](TCmdState& s) { s.PauseDialogOpen = true; }),
       32775, false},
      {"stop with the error dialog", With(busy, [](TCmdState& s) { s.RsErrDialogOpen = true; }),
       32775, false},
      {"stop with the resume dialog", With(busy, [](TCmdState& s) { s.ResumeDialogOpen = true; }),
       32775, false},
      {"pause executing", busy, 32784, true},
      {"pause idle", Engrave(true), 32784, false},
      {"pause while tracing the contour",
       With(busy, [](TCmdState& s) { s.RunningTracesCont = true; }), 32784, false},
      {"pause in edge scan, not yet executing",
       With(busy,
            [](TCmdState& s) {
              s.WorkExecuting = false;
              s.EdgeScanMode = true;
            }),
       32784, true},
      {"about idle", Engrave(false), 57664, true},
      {"about with the pause dialog",
       With(Engrave(false), [](TCmdState& s) { s.PauseDialogOpen = true; }), 57664, false},
      {"recent file without a recent document", Engrave(false), 57616, false},
      {"recent file", With(Engrave(false), [](TCmdState& s) { s.HasRecentDoc = true; }), 57616,
       true},
      {"recent file while busy",
       With(busy, [](TCmdState& s) { s.HasRecentDoc = true; }), 57631, false},
      {"recent file in transform mode",
       With(Engrave(true), [](TCmdState& s) { s.HasRecentDoc = s.TransformMode = true; }), 57616,
       false},
      {"open last without a recent document", Engrave(false), 32859, false},
      {"save in relief scan", With(Engrave(true), [](TCmdState& s) { s.Mode = MD_SURF; }), 57603,
       false},
      {"save engraving", Engrave(true), 57603, true},
      {"surface scanner panel in relief scan",
       With(Engrave(false), [](TCmdState& s) { s.Mode = MD_SURF; }), 32875, true},
      {"surface scanner panel in engraving", Engrave(true), 32875, false},
      {"remote panel while busy", busy, 33362, false},
      {"remote panel idle", Engrave(false), 33362, true},
      {"test data acquisition", Engrave(true), 33145, false},
      {"reset panels while busy", busy, 32861, true},
      {"unknown id", Engrave(false), 12345, true},
  };
  for (const TCase& c : cases) EXPECT_EQ(GetCmdUi(c.Id, c.State).Enabled, c.Enabled) << c.Name;
}

TEST(CmdEnabling, ModeCommandsAreCheckedByMode) {
  struct TCase {
    int Mode, Laser;
    int Checked;  // the one mode command that carries the check
  };
  // The laser flag tells the two engraving commands apart and does not matter in relief scanning,
  // where it is set to 1 here and 32874 is checked.
  const TCase cases[] = {{MD_ENGRAVE, 0, 33204}, {MD_ENGRAVE, 1, 33173}, {MD_MILL, 0, 32873},
                         {MD_SURF, 1, 32874}};
  for (const TCase& c : cases) {
    // Mill brings the loaded toolpath and Engrave(true) the content; relief scanning starts from
    // the latter and gets its mode in the next line.
    TCmdState s = c.Mode == MD_MILL ? Mill() : Engrave(true);
    s.Mode = c.Mode;
    s.IsLaserEngrave = c.Laser;
    for (int id : {33204, 33173, 32873, 32874}) {
      const TCmdUi ui = GetCmdUi(id, s);
      EXPECT_TRUE(ui.Enabled) << id;
      EXPECT_EQ(ui.Check, id == c.Checked ? 1 : 0) << c.Mode << " " << id;
    }
  }
  // Machine coordinates: always in milling, never in relief scanning, else the option.
  EXPECT_EQ(GetCmdUi(32972, Mill()).Check, 1);
  // Checked but disabled: in milling the user can see the setting and not change it.
  EXPECT_FALSE(GetCmdUi(32972, Mill()).Enabled);
  EXPECT_EQ(GetCmdUi(32972, With(Engrave(true), [](TCmdState& s) { s.Mode = MD_SURF; })).Check, 0);
  EXPECT_EQ(GetCmdUi(32972, With(Engrave(true), [](TCmdState& s) { s.IsAbsCoords = 1; })).Check, 1);
  EXPECT_FALSE(GetCmdUi(32982, Engrave(true)).Enabled);
  EXPECT_TRUE(
      GetCmdUi(32982, With(Engrave(true), [](TCmdState& s) { s.IsAbsCoords = 1; })).Enabled);
  EXPECT_TRUE(GetCmdUi(33314, Mill()).Enabled);
}

namespace {

class CmdState : public ::testing::Test {
 protected:
  // gWorkThread is global, so its fields are put back to idle here. TearDown also runs after a
  // failed assertion, so later tests are not left with running work.
  void TearDown() override {
    gWorkThread.Flags.WorkRunning = false;
    gWorkThread.Command.MCmd = 0;
    gWorkThread.Handshake.IsRsErrDlgShown = false;
  }
  TOptionsGuard Options;
};

}  // namespace

TEST_F(CmdState, ReadsModeAndBusyState) {
  // Set before the frame exists, to show that GetCmdState ignores the chosen mode until then.
  XOptions.Mode = MD_MILL;
  XOptions.IsAbsCoords = 1;
  // Before the frame exists the engraving rules apply.
  EXPECT_EQ(GetCmdState().Mode, MD_ENGRAVE);
  // From here on GetCmdState takes the mode from XOptions; the frame has to stay in scope until
  // the last read.
  TFakeMainFrame frame;
  TCmdState s = GetCmdState();
  EXPECT_EQ(s.Mode, MD_MILL);
  EXPECT_EQ(s.IsAbsCoords, 1);
  EXPECT_FALSE(s.Busy);
  EXPECT_EQ(s.RunningMCmd, 0);

  gWorkThread.Command.MCmd = MCMD_SWTOOL;
  gWorkThread.Flags.WorkRunning = true;
  gWorkThread.Handshake.IsRsErrDlgShown = true;
  // GetCmdState returns a snapshot, so it must be called again after each change.
  s = GetCmdState();
  EXPECT_TRUE(s.Busy);
  EXPECT_EQ(s.RunningMCmd, MCMD_SWTOOL);
  EXPECT_TRUE(s.RsErrDialogOpen);

  // Busy stays true with WorkRunning off, so it covers more than the running thread: here the
  // resume dialog is open and IsRsErrDlgShown is still set.
  gWorkThread.Flags.WorkRunning = false;
  frame.ResumeDialogOpen = true;
  frame.LayoutView = true;
  XOptions.Mode = MD_ENGRAVE;
  s = GetCmdState();
  EXPECT_TRUE(s.Busy);
  EXPECT_TRUE(s.ResumeDialogOpen);
  EXPECT_TRUE(s.IsStone);
}
