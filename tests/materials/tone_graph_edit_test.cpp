/*
 * Exercises editing a tone curve with the mouse, from finding the point under it to dragging,
 * adding and removing points and painting tone groups. A press picks the level and the action,
 * moves change the curve through its value limits, and a release ends the action and may remove
 * the point. Outside node editing the curve is held by its values at levels 0, 1 and 255; in node
 * editing by a list of nodes, which may carry a bend point. The results show up in the shared tone
 * state, the layer's material, the panel updates and the mask that sends the curve to a running
 * job.
 */
#include "materials/graph/graph_edit.h"

#include <gtest/gtest.h>

#include "common/frame/panel_rules.h"
#include "link/work_loop/work_state_steps.h"
#include "materials/graph/curve_points.h"
#include "materials/graph/graph_commands.h"
#include "materials/graph/graph_hit.h"
#include "materials/tone_graph_env.h"
#include "materials/tones/tones_apply.h"
#include "materials/tones/tones_bits.h"
#include "raster/material/material_marks.h"

namespace {

using ToneGraphEdit = TToneGraphTest;

// The default impact curve: (0, 1500), (1, A2 3200), (255, Amax 5800).
TEST_F(ToneGraphEdit, HandlesOutsideNodeEditing) {
  struct Case {
    int level;
    int rareOff;
    int node;
    uint32_t cls;
  } cases[] = {
      {0, 0, 0, GRAPH_CLASS_GRAB},
      {0, 1, 0, GRAPH_CLASS_NONE},
      {1, 0, 1, GRAPH_CLASS_GRAB},
      {255, 0, 2, GRAPH_CLASS_GRAB},
  };
  for (const Case& c : cases) {
    XOptions.IsRareOff = c.rareOff;
    // The mouse is put 1 px left of the point and 3 px below it: still a hit, and the offset from
    // the point is what Dx and Dy must return.
    const int x = G().X(c.level) - 1, y = G().Y(At(c.level)) + 3;
    const TGraphHit h = HitTestGraph(G(), Curve(), false, x, y);
    EXPECT_TRUE(h.Hit) << c.level;
    EXPECT_EQ(h.Node, c.node) << c.level;
    EXPECT_EQ(h.Dx, -1);
    EXPECT_EQ(h.Dy, 3);
    // With IsRareOff set, level 0 is still hit and still reported as node 0, but its class is
    // none, so it cannot be grabbed.
    EXPECT_EQ(ClassifyGraphPoint(h.Level, h.Hit, h.Node, false, 3), c.cls) << c.level;
  }
  // Mid-curve outside node editing: a hit without a node, which grabs nothing.
  const TGraphHit mid = HitTestGraph(G(), Curve(), false, G().X(128), G().Y(At(128)) - 4);
  EXPECT_TRUE(mid.Hit);
  EXPECT_EQ(mid.Node, -1);
  EXPECT_EQ(mid.Level, 128);
  EXPECT_EQ(mid.Dy, -4);
  EXPECT_EQ(ClassifyGraphPoint(mid.Level, mid.Hit, mid.Node, false, 3), GRAPH_CLASS_NONE);
  // Outside the graph nothing is hit and no level is given.
  EXPECT_EQ(HitTestGraph(G(), Curve(), false, kRight, G().Y(At(255))).Level, -1);
}

TEST_F(ToneGraphEdit, ClassesInNodeEditing) {
  gTonesState.NodeEditing = true;
  // A node can be grabbed even where no level is given (-1), but not with Ctrl. At 16 nodes a
  // plain click adds no more, while Ctrl still does, because a bend point is kept inside a node.
  // Level 0 and a miss add nothing.
  struct Case {
    int level, node;
    bool hit, ctrl;
    int count;
    uint32_t cls;
  } cases[] = {
      {-1, 2, true, false, 3, GRAPH_CLASS_GRAB},   {-1, 2, true, true, 3, GRAPH_CLASS_NONE},
      {100, -1, true, false, 3, GRAPH_CLASS_ADD},  {100, -1, true, false, 16, GRAPH_CLASS_NONE},
      {100, -1, true, true, 16, GRAPH_CLASS_ADD},  {0, -1, true, true, 3, GRAPH_CLASS_NONE},
      {100, -1, false, true, 3, GRAPH_CLASS_NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyGraphPoint(c.level, c.hit, c.node, c.ctrl, c.count), c.cls)
        << c.level << " " << c.node << " " << c.ctrl << " " << c.count;
}

TEST_F(ToneGraphEdit, AmaxDraggedDownStopsAtA2AndA2UpAtAmax) {
  // The mouse ends 100 px below the graph, far under the curve, so the value is stopped by the one
  // at level 1, 3200, and not by the edge of the graph.
  DragTo(G().X(255), G().Y(At(255)), G().X(255), kBottom + 100);
  EXPECT_EQ(gTonesState.CurToneLevel, 255);
  EXPECT_EQ(Curve().SetP_Amax, 3200);
  EXPECT_EQ(At(255), 3200);
  EXPECT_EQ(gWorkThread.Loop.MThPcMask & 1, 1);  // outside node editing every move is sent
  Edit.Release(G().X(255), kBottom + 100);
  EXPECT_FALSE(Edit.IsDragging());

  // Writing the value does not change the curve's table; it has to be rebuilt before At and the
  // next drag see 5800 again.
  Curve().SetP_Amax = 5800;
  Curve().BuildTable(false);
  DragTo(G().X(1), G().Y(At(1)), G().X(1), kTop - 100);
  EXPECT_EQ(gTonesState.CurToneLevel, 1);
  // SetP_A1 holds the value at level 1, the one called A2 in these tests. Dragged above the graph
  // it stops at Amax, 5800.
  EXPECT_EQ(Curve().SetP_A1, 5800);
  EXPECT_EQ(At(1), 5800);
  EXPECT_EQ(Tables.MtModified, 1);
}

TEST_F(ToneGraphEdit, FirstMoveAfterThePressOnlyRecords) {
  const int y = G().Y(5800);
  Edit.Press(G().X(255), y, false, false);
  EXPECT_TRUE(Edit.IsDragging());
  // The first move after a press changes nothing, so a plain click with a slight shake leaves the
  // value alone.
  Edit.Move(G().X(255), y + 20);
  EXPECT_EQ(Curve().SetP_Amax, 5800);
  const TGraphUpdate u = Edit.Move(G().X(255), y + 30);
  EXPECT_TRUE(u.Graph);
  EXPECT_EQ(Edit.IndicatorColor, GRAPH_CLASS_GRAB);
  // 30 px below the start takes off 1500, or 50 per pixel. The 20 px of the first move are
  // included, as the value follows the mouse position and not the distance between moves.
  EXPECT_EQ(Curve().SetP_Amax, 4300);
}

TEST_F(ToneGraphEdit, MoveCurvePointFollowsOnlyTheMouseDirection) {
  gTonesState.CurToneLevel = 255;
  struct Case {
    int raw, dir, expected;
  } cases[] = {
      {5000, 5, 5000},    // down and lower: stored
      {5500, 5, 5000},    // down but higher: left
      {5500, -5, 5500},   // up and higher: stored
      {5200, -5, 5500},   // up but lower: left
      {5200, 0, 5200},    // no direction: stored
      {20000, 0, 11000},  // kept within the raw maximum
      {100, 0, 3200},     // and above A2
  };
  // The cases build on each other and must stay in order: 5500 moving down is refused and leaves
  // the 5000 stored by the case before.
  for (const Case& c : cases) {
    MoveCurvePoint(0, 255, c.raw, c.dir);
    EXPECT_EQ(Curve().SetP_Amax, c.expected) << c.raw << " " << c.dir;
  }
}

TEST_F(ToneGraphEdit, NodeEditingLimitsOfEachPoint) {
  gTonesState.NodeEditing = true;
  // Nodes 0, 1, 100 (bend at 150), 200, 255.
  // A point moved along the curve keeps its value between the table's values at its level
  // limits (valueAt: the level whose table value it takes); node 1, the last node and node 0
  // keep their levels and are held by their neighbours' values.
  struct Case {
    const char* what;
    int cur, level, raw;
    int expectLevel, valueAt, value;
  } cases[] = {
      {"middle node right up to its bend point", 100, 300, 20000, 147, 147, 0},
      {"middle node left down to node 1", 100, 0, 0, 4, 4, 0},
      {"bend point right up to the next node", 150, 255, 20000, 197, 197, 0},
      {"bend point left down to its node", 150, 0, 0, 103, 103, 0},
      {"node 1 under its right neighbour", 1, 50, 20000, 1, -1, 5000},
      {"node 1 over node 0", 1, 50, 0, 1, -1, 1500},
      {"last node over the previous", 255, 10, 0, 255, -1, 7000},
      {"last node up to the maximum", 255, 10, 20000, 255, -1, 11000},
      {"node 0 under level 1", 0, 10, 20000, 0, -1, 3000},
  };
  // The expected levels keep a distance of three to the neighbouring point: 150 - 3 = 147, 1 + 3 =
  // 4, 200 - 3 = 197 and 100 + 3 = 103.
  for (const Case& c : cases) {
    // A move changes the nodes, so each case starts from a fresh set. The four numbers are level,
    // value, bend level and bend value.
    SetNodes({{0, 1500, 0, 0},
              {1, 3000, 0, 0},
              {100, 5000, 150, 6000},
              {200, 7000, 0, 0},
              {255, 9000, 0, 0}});
    gTonesState.CurToneLevel = c.cur;
    // Read before the move, because the move reshapes the curve and the table would then give the
    // new value at this level.
    const int expected = c.valueAt >= 0 ? At(c.valueAt) : c.value;
    ASSERT_EQ(MoveCurvePoint(0, c.level, c.raw, 0), 1) << c.what;
    EXPECT_EQ(gTonesState.CurToneLevel, c.expectLevel) << c.what;
    int isBend = 0;
    // The same index is given for a node and for its bend point; isBend tells which of the two
    // values was moved.
    const int k = Curve().FindNode(gTonesState.CurToneLevel, isBend);
    ASSERT_GE(k, 0) << c.what;
    const TAmpNode& n = Curve().AmpNodes[static_cast<size_t>(k)];
    EXPECT_EQ(isBend ? n.BendValue : n.Value, expected) << c.what;
  }
}

TEST_F(ToneGraphEdit, SetAmpCurveMarksTheDifferenceFromTheTableEntry) {
  // The table gets a copy of the layer's material, so a difference found later comes from the
  // curve change alone.
  Tables.Set(0).Count = 1;
  Tables.Set(0).Materials[0] = Layer().Material;
  Layer().MaterialIndex = 0;
  Curve().SetP_Amax = 6000;
  SetAmpCurve(0, false, false);
  EXPECT_EQ(At(255), 6000);
  EXPECT_EQ(Tables.MtDiffMask, MTD_A1 | MTD_AMAX);
  EXPECT_EQ(gWorkThread.Loop.MThPcMask, 0);
  EXPECT_EQ(Panels.Updates.back(), (std::pair<int, uint32_t>{PANEL_TONES, TSV_REPAINT | TSV_A}));
  Curve().SetP_Amax = 5800;
  // The last argument decides about the running job: with false the mask stayed 0, with true
  // MTH_TONES0 is set. Back at 5800 the curve equals the entry again and the differences are gone.
  SetAmpCurve(0, false, true);
  EXPECT_EQ(Tables.MtDiffMask, 0u);
  EXPECT_EQ(gWorkThread.Loop.MThPcMask, static_cast<int>(MTH_TONES0));

  // Without an entry nothing is compared; the layer's own material still shows the curve.
  struct Case {
    int index;
    bool shown;
  } cases[] = {{-1, false}, {-2, true}};
  // Index -1 gives no panel update at all, while -2 does, since that layer has a material of its
  // own to show.
  for (const Case& c : cases) {
    Layer().MaterialIndex = c.index;
    Panels.Updates.clear();
    SetAmpCurve(0, false, false);
    EXPECT_EQ(!Panels.Updates.empty(), c.shown) << c.index;
  }
}

TEST_F(ToneGraphEdit, EnteringNodeEditingPutsTheNodesOnTheStretchedCurve) {
  Curve().SetP_A1 = 4000;
  Curve().SetP_Amax = 7000;
  // Stretches the curve to 4000 at level 1 and 7000 at 255 while the nodes still hold the old
  // values.
  Curve().BuildTable(false);
  gTonesState.NodeEditing = true;
  // The nodes have to take over the stretched values before they define the curve; otherwise
  // switching the mode would pull it back to 3200 and 5800.
  SyncCurveNodes(true);
  EXPECT_EQ(Curve().AmpNodes[0].Value, 1500);
  EXPECT_EQ(Curve().AmpNodes[1].Value, 4000);
  EXPECT_EQ(Curve().AmpNodes[2].Value, 7000);
  EXPECT_EQ(Curve().SetP_Amax, 7000);
  EXPECT_EQ(At(255), 7000);
}

TEST_F(ToneGraphEdit, NoRoomLeavesAPointWhereItIs) {
  gTonesState.NodeEditing = true;
  SetNodes({{0, 1500, 0, 0}, {1, 3000, 0, 0}, {5, 4000, 0, 0}, {8, 4500, 0, 0}, {255, 9000, 0, 0}});
  gTonesState.CurToneLevel = 5;
  // The neighbours at 1 and 8 are too close. The move is refused as a whole: 0 is returned and the
  // new value 4200 is not taken either.
  EXPECT_EQ(MoveCurvePoint(0, 6, 4200, 0), 0);
  EXPECT_EQ(Curve().AmpNodes[2].Value, 4000);
}

TEST_F(ToneGraphEdit, RareOffLevel0IsNeitherEditableNorDraggable) {
  const TMaterial& m = Layer().Material;
  EXPECT_TRUE(IsToneLevelEditable(0, m));
  XOptions.IsRareOff = 1;
  EXPECT_FALSE(IsToneLevelEditable(0, m));
  EXPECT_TRUE(IsToneLevelEditable(1, m));
  // The default curve has no point at level 100, so there is nothing to edit there.
  EXPECT_FALSE(IsToneLevelEditable(100, m));

  // A level other than 0 is set first, so that a press which wrongly selected level 0 would be
  // seen.
  gTonesState.CurToneLevel = 5;
  Edit.Press(G().X(0), G().Y(At(0)), false, false);
  EXPECT_FALSE(Edit.IsDragging());
  EXPECT_EQ(gTonesState.CurToneLevel, 5);  // the grey handle selects nothing
  gTonesState.CurToneLevel = 0;
  // The same refusal holds when the point is moved directly, without the mouse.
  EXPECT_EQ(MoveCurvePoint(0, 0, 2000, 0), 0);
  EXPECT_EQ(Curve().AmpNodes[0].Value, 1500);
}

TEST_F(ToneGraphEdit, ClickAwayFromPointsSelectsTheLevelUnderTheMouse) {
  // Just under the top edge the curve is far away at level 77, so the press selects a level and
  // starts no drag.
  const TGraphUpdate u = Edit.Press(G().X(77), kTop + 5, false, false);
  EXPECT_FALSE(Edit.IsDragging());
  EXPECT_EQ(gTonesState.CurToneLevel, 77);
  EXPECT_TRUE(u.Graph);
  ASSERT_FALSE(Panels.Updates.empty());
  EXPECT_EQ(Panels.Updates.back(), (std::pair<int, uint32_t>{PANEL_TONES, 0x80Au}));
  // Outside the graph nothing changes.
  Panels.Updates.clear();
  Edit.Press(kRight + 3, kTop + 5, false, false);
  EXPECT_EQ(gTonesState.CurToneLevel, 77);
  EXPECT_TRUE(Panels.Updates.empty());
}

TEST_F(ToneGraphEdit, CtrlClickBetweenNodes1And2AddsABendPointToNode1) {
  gTonesState.NodeEditing = true;
  Edit.Press(G().X(100), G().Y(At(100)), false, true);
  EXPECT_TRUE(Edit.IsDragging());
  // The count stays 3: the bend point is stored in node 1, at the left end of its segment, and
  // takes no node of its own.
  EXPECT_EQ(Curve().NAmpNodes, 3);
  EXPECT_EQ(Curve().AmpNodes[1].BendLevel, 100);
  // The expected value goes through the pixel row and back, since the new point takes the value of
  // the clicked row, which can differ from the table's by the rounding.
  EXPECT_EQ(Curve().AmpNodes[1].BendValue, G().Raw(G().Y(At(100)), true, false));
  EXPECT_EQ(gTonesState.CurToneLevel, 100);
  EXPECT_EQ(Tables.MtModified, 1);
  Edit.Release(G().X(100), G().Y(At(100)));

  // Left of node 1 there is no segment to bend.
  SetNodes({{0, 1500, 0, 0}, {1, 3200, 0, 0}, {255, 5800, 0, 0}});
  for (const int x : {G().X(0), G().X(1)}) {
    Edit.Press(x, G().Y(At(1)), false, true);
    EXPECT_FALSE(Edit.IsDragging());
    EXPECT_EQ(Curve().AmpNodes[1].BendLevel, 0);
  }
}

TEST_F(ToneGraphEdit, ClickOnTheCurveAddsANodeThatTakesTheBendOnItsRight) {
  gTonesState.NodeEditing = true;
  SetNodes({{0, 1500, 0, 0}, {1, 3200, 200, 4000}, {255, 5800, 0, 0}});
  // The new node splits the segment from 1 to 255. The bend at 200 now lies to its right, so it
  // must pass to the new node; left on node 1 it would sit beyond the next node.
  Edit.Press(G().X(100), G().Y(At(100)), false, false);
  EXPECT_TRUE(Edit.IsDragging());
  ASSERT_EQ(Curve().NAmpNodes, 4);
  EXPECT_EQ(Curve().AmpNodes[2].Level, 100);
  EXPECT_EQ(Curve().AmpNodes[2].BendLevel, 200);
  EXPECT_EQ(Curve().AmpNodes[1].BendLevel, 0);
}

TEST_F(ToneGraphEdit, ReleaseFarOutsideRemovesOnlyMiddlePoints) {
  gTonesState.NodeEditing = true;
  struct Case {
    const char* what;
    int node, level;
    bool bend;
    int releaseX;
    int nodesAfter;
    bool bendAfter;
  } cases[] = {
      {"middle node, 17 px right", 2, 128, false, kRight + 16, 4, false},
      {"middle node, 16 px right", 2, 128, false, kRight + 15, 5, true},
      {"middle node's bend point", 2, 180, true, kRight + 40, 5, false},
      {"node 1", 1, 1, false, kRight + 40, 5, true},
      {"last node", 4, 255, false, kRight + 40, 5, true},
  };
  for (const Case& c : cases) {
    SetNodes({{0, 1500, 0, 0},
              {1, 3000, 0, 0},
              {128, 5000, 180, 5500},
              {220, 7000, 0, 0},
              {255, 9000, 0, 0}});
    // Cleared so that the bit checked at the end comes from this case and not from the one before.
    gWorkThread.Loop.MThPcMask = 0;
    const TAmpNode& n = Curve().AmpNodes[static_cast<size_t>(c.node)];
    // Copied now, because the release may remove the node that n refers to.
    const int value = c.bend ? n.BendValue : n.Value;
    Edit.Press(G().X(c.level), G().Y(value), false, false);
    ASSERT_TRUE(Edit.IsDragging()) << c.what;
    EXPECT_EQ(gTonesState.CurToneLevel, c.level) << c.what;
    // The first move only records, so the value is unchanged and the release alone decides about
    // the removal.
    Edit.Move(G().X(c.level), G().Y(value));
    Edit.Release(c.releaseX, G().Y(value));
    EXPECT_EQ(Curve().NAmpNodes, c.nodesAfter) << c.what;
    bool bend = false;
    for (int i = 0; i < Curve().NAmpNodes; ++i)
      bend |= Curve().AmpNodes[static_cast<size_t>(i)].BendLevel != 0;
    EXPECT_EQ(bend, c.bendAfter) << c.what;
    EXPECT_EQ(gWorkThread.Loop.MThPcMask & 1, 1) << c.what;  // the running job takes the curve
  }
}

TEST_F(ToneGraphEdit, ShiftDragPaintsToneGroups) {
  XOptions.IsShowHalftones = 1;
  // The numbers fit groups of four levels: 10 / 4 = 2 and 30 / 4 = 7, so bits 2 to 7 change, the
  // mask 0xFC. The state of the first group decides whether the whole stroke selects or clears.
  struct Case {
    uint32_t before, after;
  } cases[] = {
      {0x0u, 0xFCu},       // level 10's group unselected: groups 2..7 selected
      {0xFFFFu, 0xFF03u},  // selected: groups 2..7 cleared
  };
  for (const Case& c : cases) {
    Layer().Material.SelTones0 = c.before;
    Edit.Press(G().X(10), kTop + 20, true, false);
    EXPECT_TRUE(Edit.IsPainting());
    Edit.Move(G().X(30), kTop + 20);
    Edit.Release(G().X(30), kTop + 20);
    EXPECT_FALSE(Edit.IsPainting());
    EXPECT_EQ(Layer().Material.SelTones0, c.after);
    EXPECT_EQ(Layer().Material.SelTones1, 0u);
  }
  // Dragged past the right edge the groups reach the last one.
  Layer().Material.SelTones0 = 0;
  Edit.Press(G().X(250), kTop + 20, true, false);
  Edit.Move(kRight + 30, kTop + 20);
  // Level 250 is in group 62 and the right edge in group 63. The second word starts at group 32,
  // so these are its bits 30 and 31, which gives 0xC0000000.
  EXPECT_EQ(Layer().Material.SelTones1, 0xC0000000u);
  Edit.Release(kRight + 30, kTop + 20);
}

TEST_F(ToneGraphEdit, ShiftPaintsNothingWithoutShownHalftones) {
  Edit.Press(G().X(10), kTop + 20, true, false);
  // Without shown halftones Shift does not fall back to an ordinary drag either, so the following
  // move changes nothing.
  EXPECT_FALSE(Edit.IsPainting());
  EXPECT_FALSE(Edit.IsDragging());
  Edit.Move(G().X(30), kTop + 20);
  EXPECT_EQ(Layer().Material.SelTones0, 0u);
}

TEST_F(ToneGraphEdit, PaintReleaseMarksTheDifferenceFromTheTableEntry) {
  XOptions.IsShowHalftones = 1;
  Tables.Set(0).Count = 1;
  Tables.Set(0).Materials[0] = Layer().Material;
  Layer().MaterialIndex = 0;
  Edit.Press(G().X(10), kTop + 20, true, false);
  // The comparison with the entry is made by the release. Painting the same group twice returns to
  // the entry's tones, and the difference has to disappear again.
  Edit.Release(G().X(10), kTop + 20);
  EXPECT_NE(Tables.MtDiffMask & MTD_TONES, 0u);
  EXPECT_EQ(Panels.Updates.back(), (std::pair<int, uint32_t>{PANEL_TONES, TSV_ALL}));
  Edit.Press(G().X(10), kTop + 20, true, false);  // the group is set: this clears it
  Edit.Release(G().X(10), kTop + 20);
  EXPECT_EQ(Tables.MtDiffMask & MTD_TONES, 0u);
}

TEST_F(ToneGraphEdit, StatusTextOnlyInNodeEditing) {
  EXPECT_EQ(Edit.Move(G().X(100), kBottom - 100).Status, "");
  gTonesState.NodeEditing = true;
  const TGraphUpdate u = Edit.Move(G().X(100), kBottom - 100);
  EXPECT_TRUE(u.HasStatus);
  // The level is shown counted from one, so level 100 reads 101, and the value has three decimals.
  EXPECT_EQ(u.Status, "A: 101, A: 6.000");
  EXPECT_EQ(Edit.Move(kRight + 1, kBottom - 100).Status, "");
}

TEST_F(ToneGraphEdit, SetA2AmaxTogglesTheBoundLevel) {
  struct Case {
    bool focus;
    int before, after;
  } cases[] = {{true, 1, 255}, {true, 255, 1},    {true, 100, 255},
               {false, 1, 1},  {false, 255, 255}, {false, 100, 255}};
  // With the focus already in the edit, 255 goes to 1 and the others to 255. Without it, level 1
  // or 255 is kept, and a level between them goes to 255.
  for (const Case& c : cases) {
    gTonesState.CurToneLevel = c.before;
    EXPECT_EQ(SetA2AmaxLevel(c.focus), TC_AMP);
    EXPECT_EQ(gTonesState.CurToneLevel, c.after) << c.focus << " " << c.before;
  }
  XOptions.IsLaserEngrave = 1;
  XOptions.ToneGraphSel = 1;
  // The edit to focus depends on the active graph: on a laser machine with the second graph
  // selected it is the power edit.
  EXPECT_EQ(SetA2AmaxLevel(false), TC_POWER);
}

TEST_F(ToneGraphEdit, SetActiveGraphKeepsNodeEditingAndFocusesTheEdit) {
  // Both curves are filled, since the switch to the second graph needs one there.
  Layer().Material.SetLaserCurves(false, 3000, 9000, 2000, 8000);
  gTonesState.NodeEditing = true;
  gTonesState.CurToneLevel = 1;
  std::vector<bool> editingAtFocus;
  // Records the mode at the moment of the focus change: node editing must be off during the
  // callback and on again after the call.
  auto focusC = [&] { editingAtFocus.push_back(gTonesState.NodeEditing); };
  EXPECT_EQ(SetActiveGraph(0, focusC), 0);  // already active: nothing
  EXPECT_TRUE(editingAtFocus.empty());
  EXPECT_EQ(SetActiveGraph(1, focusC), TC_POWER);
  EXPECT_EQ(ActiveGraph(), 1);
  EXPECT_EQ(editingAtFocus, std::vector<bool>{false});
  EXPECT_TRUE(gTonesState.NodeEditing);

  // A curve without a table cannot be active; a level without a point leaves the focus.
  Layer().Material.AC_A.DropTable();
  EXPECT_EQ(SetActiveGraph(0, focusC), TC_AMP);
  SetActiveGraph(1, focusC);
  gTonesState.CurToneLevel = 100;
  Layer().Material.AC_P.DropTable();
  // 0 means that no edit gets the focus, not that the call had no effect: level 100 has no point,
  // and graph 0 is the active one afterwards.
  EXPECT_EQ(SetActiveGraph(0, focusC), 0);
  EXPECT_EQ(ActiveGraph(), 0);
}

}  // namespace
