#include "shell/ui/tool_panels.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <cstdio>
#include <string>
#include <vector>

#include "common/options/options_record.h"

namespace {

// A panel that notes how the frame refreshed it.
class TTestPanel final : public CToolDlg {
 public:
  explicit TTestPanel(int index) : CToolDlg(index, "Test") { resize(200, 120 + 10 * index); }
  void AfterCreate() override { Calls.push_back("AfterCreate"); }
  void Refresh(int flags) override {
    Applied.push_back(flags);
    Calls.push_back("Refresh");
  }
  void UpdateEnable() override {
    ++Reloads;
    Calls.push_back("UpdateEnable");
  }
  std::vector<int> Applied;
  int Reloads = 0;
  std::vector<std::string> Calls;
};

class ToolPanels : public ::testing::Test {
 protected:
  ToolPanels() : Panels(&Frame, [this] { return Context; }) {
    Panels.SetFactory([this](int index) -> CToolDlg* {
      if (index == PANEL_MILL_MODEL || NoPanels) return nullptr;
      ++Made[index];
      return new TTestPanel(index);
    });
    Context.Mode = MD_ENGRAVE;
    Context.LayoutView = true;
    Context.HasLayer = true;
  }
  ~ToolPanels() override { gIniState.Reset(); }

  TTestPanel* Open(int index) { return static_cast<TTestPanel*>(Panels.Panel(index)); }
  std::vector<int> OpenPanels() const {
    std::vector<int> open;
    for (int i = 0; i < N_TOOL_PANELS; ++i) {
      if (Panels.IsOpen(i)) open.push_back(i);
    }
    return open;
  }

  QMainWindow Frame;
  TPanelContext Context;
  CToolPanels Panels;
  bool NoPanels = false;
  int Made[N_TOOL_PANELS] = {};
};

}  // namespace

TEST_F(ToolPanels, TheToggleOpensAndClosesAndKeepsTheWish) {
  EXPECT_TRUE(Panels.TogglePanel(PANEL_LAYERS));
  EXPECT_TRUE(Panels.IsOpen(PANEL_LAYERS));
  EXPECT_TRUE(Panels.IsShown(PANEL_LAYERS));
  // Opening refreshes the new panel completely.
  EXPECT_EQ(Open(PANEL_LAYERS)->Applied, std::vector<int>{0x7FFFFFFF});
  EXPECT_EQ(Open(PANEL_LAYERS)->Reloads, 1);
  EXPECT_EQ(Open(PANEL_LAYERS)->Calls,
            (std::vector<std::string>{"AfterCreate", "Refresh", "UpdateEnable"}));
  EXPECT_EQ(Open(PANEL_LAYERS)->PanelIndex(), PANEL_LAYERS);
  EXPECT_TRUE(Open(PANEL_LAYERS)->isVisible());
  EXPECT_TRUE(Open(PANEL_LAYERS)->isWindow());
  EXPECT_EQ(Open(PANEL_LAYERS)->windowType(), Qt::Tool);

  EXPECT_TRUE(Panels.TogglePanel(PANEL_LAYERS));
  EXPECT_FALSE(Panels.IsOpen(PANEL_LAYERS));
  EXPECT_FALSE(Panels.IsShown(PANEL_LAYERS));
  // Showing what is shown makes nothing new.
  Panels.ShowToolDlg(PANEL_STONE, true);
  Panels.ShowToolDlg(PANEL_STONE, true);
  EXPECT_EQ(Made[PANEL_STONE], 1);
}

TEST_F(ToolPanels, APanelThatCannotBeMadeStaysClosedAndUnwanted) {
  NoPanels = true;
  EXPECT_FALSE(Panels.TogglePanel(PANEL_WORK_REGION));
  EXPECT_FALSE(Panels.IsOpen(PANEL_WORK_REGION));
  EXPECT_FALSE(Panels.IsShown(PANEL_WORK_REGION));
  EXPECT_FALSE(Panels.ShowToolDlg(PANEL_MILL_MODEL, true));
  EXPECT_FALSE(Panels.ShowToolDlg(N_TOOL_PANELS, true));
}

TEST_F(ToolPanels, TheClosingBoxOfAPanelDropsTheWish) {
  Panels.TogglePanel(PANEL_STONE);
  ASSERT_TRUE(Panels.IsShown(PANEL_STONE));
  Open(PANEL_STONE)->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(Panels.IsOpen(PANEL_STONE));
  EXPECT_FALSE(Panels.IsShown(PANEL_STONE));
}

TEST_F(ToolPanels, RefreshesGoToTheMaterialsPanelThatFitsTheLayer) {
  Panels.ShowToolDlg(PANEL_TONES, true);
  Panels.ShowToolDlg(PANEL_LAYERS, true);
  Open(PANEL_LAYERS)->Applied.clear();
  // A refresh of everything after the current layer became a vector layer.
  Context.VectorLayer = true;
  Panels.UpdateToolDlgs(-1, 0x10);
  EXPECT_FALSE(Panels.IsOpen(PANEL_TONES));
  ASSERT_TRUE(Panels.IsOpen(PANEL_TONES_VEC));
  EXPECT_EQ(Open(PANEL_LAYERS)->Applied, std::vector<int>{0x10});
  EXPECT_EQ(Open(PANEL_LAYERS)->Reloads, 1);

  // A request for panel 1 reaches panel 6; 0x80000000 only reloads.
  TTestPanel* vec = Open(PANEL_TONES_VEC);
  vec->Applied.clear();
  Panels.UpdateToolDlgs(PANEL_TONES, static_cast<int>(0x80000000u));
  EXPECT_TRUE(vec->Applied.empty());
  EXPECT_EQ(vec->Reloads, 2);
  Panels.UpdateToolDlgs(PANEL_TONES_VEC, 4);
  EXPECT_EQ(vec->Applied, std::vector<int>{4});
  // Indexes beyond the table change nothing.
  Panels.UpdateToolDlgs(11, -1);
  Panels.UpdateToolDlgs(-2, -1);
  EXPECT_EQ(vec->Applied, std::vector<int>{4});
}

TEST_F(ToolPanels, CtrlTabHidesAndBringsBackTheSamePanelsButTheWorkPanels) {
  for (int i : {PANEL_WORK_REGION, PANEL_LAYERS, PANEL_FRAMES, PANEL_REMOTE}) {
    Panels.TogglePanel(i);
    Panels.NotePanelActivated(i);
  }
  Panels.SwitchToolDlgs(false);
  EXPECT_FALSE(Panels.ArePanelsShown());
  EXPECT_EQ(OpenPanels(), (std::vector<int>{PANEL_FRAMES, PANEL_REMOTE}));
  EXPECT_TRUE(Panels.IsRemembered(PANEL_LAYERS));
  EXPECT_TRUE(Panels.IsShown(PANEL_LAYERS));

  Panels.SwitchToolDlgs(true);
  EXPECT_TRUE(Panels.ArePanelsShown());
  EXPECT_EQ(OpenPanels(),
            (std::vector<int>{PANEL_WORK_REGION, PANEL_FRAMES, PANEL_LAYERS, PANEL_REMOTE}));
  EXPECT_EQ(Made[PANEL_FRAMES], 1);
}

TEST_F(ToolPanels, HidingWithOnlyWorkPanelsOpenChangesNothing) {
  Panels.TogglePanel(PANEL_REMOTE);
  Panels.NotePanelActivated(PANEL_REMOTE);
  Panels.SwitchToolDlgs(false);
  EXPECT_TRUE(Panels.ArePanelsShown());
  EXPECT_TRUE(Panels.IsOpen(PANEL_REMOTE));
}

TEST_F(ToolPanels, ActivationOrderKeepsEachPanelOnceMostRecentLast) {
  Panels.SetActivationOrder({7, 2, 7, 12, -1, 0});
  EXPECT_EQ(Panels.ActivationOrder(), (std::vector<int>{7, 2, 0}));
  Panels.NotePanelActivated(7);
  EXPECT_EQ(Panels.ActivationOrder(), (std::vector<int>{2, 0, 7}));
  Panels.AddPanelOrder(2);
  Panels.AddPanelOrder(5);
  EXPECT_EQ(Panels.ActivationOrder(), (std::vector<int>{2, 0, 7, 5}));
}

TEST_F(ToolPanels, StateEntriesAreCheckedAgainstTheScreen) {
  const TRect screen{0, 0, 1280, 1024};
  struct {
    const char* text;
    TPanelPos pos;
  } cases[] = {
      {"(10,20,210,220),(900,30,1100,230),1,0", {{10, 20, 210, 220}, {900, 30, 1100, 230}, 1, 0}},
      // Set A lies beyond the screen's right edge less 4 pixels: dropped.
      {"(1276,20,1500,220),(0,0,200,200),0,1", {{}, {0, 0, 200, 200}, 0, 1}},
      // Nine values, an empty value, a word: shown, both places dropped.
      {"(10,20,210,220),(900,30,1100,230),1", {{}, {}, 1, 0}},
      {"", {{}, {}, 1, 0}},
      {"(a,b,c,d),(1,2,3,4),0,0", {{}, {}, 1, 0}},
      {"(99999999999,0,1,1),(0,0,200,200),0,0", {{}, {}, 1, 0}},
  };
  int panel = 0;
  for (const auto& c : cases) {
    gIniState.Values[int{INI_FIRST_PANEL_POS} + panel] = c.text;
    Panels.LoadPanelRect(panel, screen);
    EXPECT_EQ(Panels.PanelPos(panel), c.pos) << c.text;
    ++panel;
  }
}

TEST_F(ToolPanels, APanelOpensAtItsPlaceOfTheViewAndSavesItOnClosing) {
  gIniState.Values[int{INI_FIRST_PANEL_POS} + PANEL_LAYERS] = "(300,200,500,400),(0,0,0,0),1,0";
  Panels.LoadPanelRect(PANEL_LAYERS, TRect{0, 0, 1280, 1024});
  Panels.ShowToolDlg(PANEL_LAYERS, true);
  EXPECT_EQ(Open(PANEL_LAYERS)->frameGeometry().topLeft(), QPoint(300, 200));
  Open(PANEL_LAYERS)->move(350, 250);
  Panels.ShowToolDlg(PANEL_LAYERS, false);
  EXPECT_EQ(Panels.PanelPos(PANEL_LAYERS).LayoutRect.left, 350);
  EXPECT_EQ(Panels.PanelPos(PANEL_LAYERS).LayoutRect.top, 250);

  // Outside the layout view the panel has no place yet: it goes to the screen's right edge.
  Context.LayoutView = false;
  Panels.ShowToolDlg(PANEL_WORK_REGION, true);
  const QRect r = Open(PANEL_WORK_REGION)->frameGeometry();
  EXPECT_EQ(r.top(), 0);
  EXPECT_GT(r.left(), 0);
  EXPECT_EQ(Panels.PanelPos(PANEL_WORK_REGION).OtherRect.left, r.left());
}

TEST_F(ToolPanels, SavedEntriesCoverTheAllowedPanelsOnly) {
  Panels.TogglePanel(PANEL_LAYERS);
  auto entries = Panels.SavePanelRects();
  EXPECT_TRUE(entries[PANEL_LAYERS].has_value());
  EXPECT_EQ(entries[PANEL_LAYERS]->Visible, 1);
  EXPECT_FALSE(entries[PANEL_SURFACE].has_value());
  Context.FullScreen = true;
  entries = Panels.SavePanelRects();
  for (const auto& e : entries) EXPECT_FALSE(e.has_value());
}

TEST_F(ToolPanels, ResetAllPanelsStacksThemAndWritesEveryEntry) {
  Context.LayoutView = false;
  ASSERT_TRUE(Panels.TogglePanel(PANEL_WORK_REGION));
  Panels.ResetAllPanels();
  // The allowed panels open, the work panels only when wanted.
  EXPECT_EQ(OpenPanels(), (std::vector<int>{PANEL_WORK_REGION, PANEL_TONES}));
  for (int i = 0; i < N_TOOL_PANELS; ++i) {
    const std::string& entry = gIniState.Values[INI_FIRST_PANEL_POS + i];
    TPanelPos pos;
    ASSERT_EQ(std::sscanf(entry.c_str(), "(%d,%d,%d,%d),(%d,%d,%d,%d),%d,%d", &pos.LayoutRect.left,
                          &pos.LayoutRect.top, &pos.LayoutRect.right, &pos.LayoutRect.bottom,
                          &pos.OtherRect.left, &pos.OtherRect.top, &pos.OtherRect.right,
                          &pos.OtherRect.bottom, &pos.Visible, &pos.WantVisible),
              10)
        << i << " " << entry;
  }
  // Work region above materials (1 at the bottom with 4 and 6), both right-aligned.
  const TPanelPos region = Panels.PanelPos(PANEL_WORK_REGION);
  const TPanelPos tones = Panels.PanelPos(PANEL_TONES);
  const TPanelPos vec = Panels.PanelPos(PANEL_TONES_VEC);
  EXPECT_LT(region.OtherRect.bottom, tones.OtherRect.top);
  EXPECT_EQ(region.OtherRect.right, tones.OtherRect.right);
  // Panels of one place share its bottom edge going up, its top going down a second column.
  EXPECT_EQ(tones.OtherRect.bottom, vec.OtherRect.bottom);
  // The work panels are not made to be measured: without a size of their own they get no
  // place, and the others stack without them.
  for (int work : {PANEL_FRAMES, PANEL_REMOTE, PANEL_INPUT_CONTOUR}) {
    EXPECT_EQ(Made[work], 0) << work;
    EXPECT_EQ(Panels.PanelPos(work).OtherRect, TRect{}) << work;
  }
  EXPECT_NE(Panels.PanelPos(PANEL_CYLINDER).OtherRect, TRect{});
  // The panels open at their new places.
  EXPECT_EQ(Open(PANEL_TONES)->frameGeometry().topLeft(),
            QPoint(tones.OtherRect.left, tones.OtherRect.top));
}

TEST_F(ToolPanels, ArrangingOpensWantedPanelsAndClosesThoseNotAllowed) {
  Context.LayoutView = false;
  Panels.ResetAllPanels();
  ASSERT_EQ(OpenPanels(), (std::vector<int>{PANEL_WORK_REGION, PANEL_TONES}));
  const QPoint tonesAt = Open(PANEL_TONES)->pos();
  // Milling allows neither: both close and stay wanted.
  Context.Mode = MD_MILL;
  Context.HasLayer = false;
  Panels.ArrangeToolDlgs();
  EXPECT_EQ(OpenPanels(), std::vector<int>{});
  EXPECT_TRUE(Panels.IsShown(PANEL_TONES));
  // Back in engraving they return to their places.
  Context.Mode = MD_ENGRAVE;
  Panels.ArrangeToolDlgs();
  EXPECT_EQ(OpenPanels(), (std::vector<int>{PANEL_WORK_REGION, PANEL_TONES}));
  EXPECT_EQ(Open(PANEL_TONES)->pos(), tonesAt);
}

TEST_F(ToolPanels, OneAllowedPanelWithoutAPlaceResetsTheArrangement) {
  Context.LayoutView = false;
  Panels.ResetAllPanels();
  Panels.ShowToolDlg(PANEL_TONES, false);
  Open(PANEL_WORK_REGION)->move(5, 5);
  Panels.ShowToolDlg(PANEL_WORK_REGION, false);
  ASSERT_EQ(Panels.PanelPos(PANEL_WORK_REGION).OtherRect.left, 5);
  // A state entry with 9 values: shown, without a place.
  gIniState.Values[INI_FIRST_PANEL_POS + static_cast<int>(PANEL_TONES)] = "(0,0,0,0),(0,0,0,0),1";
  Panels.LoadPanelRect(PANEL_TONES, TRect{0, 0, 4000, 4000});
  Panels.ArrangeToolDlgs();
  EXPECT_NE(Panels.PanelPos(PANEL_WORK_REGION).OtherRect.left, 5);
  EXPECT_EQ(OpenPanels(), (std::vector<int>{PANEL_WORK_REGION, PANEL_TONES}));
}

// A panel comes back where it was left: its state entry keeps the frame's rectangle, and the
// panel opens next time with its frame there and its inside where it stood, once and again.
TEST_F(ToolPanels, APanelComesBackWithItsFrameAndItsInsideWhereTheyWereLeft) {
  Frame.show();
  Panels.ShowToolDlg(PANEL_LAYERS, true);
  Open(PANEL_LAYERS)->move(340, 160);
  QCoreApplication::processEvents();
  const QRect framed = Open(PANEL_LAYERS)->frameGeometry();
  const QRect inside = Open(PANEL_LAYERS)->geometry();
  ASSERT_NE(framed, inside) << "the panel has a frame";
  for (int run = 0; run < 3; ++run) {
    // The program ends: the entry is written; it starts again and reads it.
    Panels.ShowToolDlg(PANEL_LAYERS, false);
    const TPanelPos saved = Panels.PanelPos(PANEL_LAYERS);
    EXPECT_EQ(saved.LayoutRect, (TRect{framed.left(), framed.top(), framed.left() + framed.width(),
                                       framed.top() + framed.height()}))
        << run;
    gIniState.Values[int{INI_FIRST_PANEL_POS} + PANEL_LAYERS] = FormatPanelPos(saved);
    Panels.LoadPanelRect(PANEL_LAYERS, TRect{0, 0, 1600, 1200});
    Panels.ShowToolDlg(PANEL_LAYERS, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(Open(PANEL_LAYERS)->frameGeometry(), framed) << run;
    EXPECT_EQ(Open(PANEL_LAYERS)->geometry(), inside) << run;
  }
}

// The default stack measures each panel with the frame it gets: shown, no panel's frame lies
// over another's, so no title bar covers the buttons of the panel above it.
TEST_F(ToolPanels, TheDefaultStackLeavesNoPanelOverAnother) {
  Frame.show();
  Panels.ResetAllPanels();
  QCoreApplication::processEvents();
  const std::vector<int> open = OpenPanels();
  ASSERT_GE(open.size(), 4u);
  for (size_t a = 0; a < open.size(); ++a) {
    const QRect ra = Open(open[a])->frameGeometry();
    for (size_t b = a + 1; b < open.size(); ++b) {
      EXPECT_FALSE(ra.intersects(Open(open[b])->frameGeometry())) << open[a] << " " << open[b];
    }
  }
}
