/*
 * Pins down the menus, accelerators and toolbars of the engraving, surface and milling modes, and
 * the trimmed menus made from them. GetModeResourceId turns a mode into a resource id, and that id
 * selects the mode's three tables. GetMenuResource gives the full menu, while LoadModeMenu returns
 * a copy without the commands that are not offered and, for engraving, with one popup of each
 * screen-mode pair. The tests also check the tables against their neighbours: commands against
 * GetCmdUpdateKind and captions against the embedded string table. Most expectations are literal
 * ids, so changing a table means changing the matching rows here.
 */
#include "shell/command_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "shell/command_enabling.h"

namespace {

constexpr int kMenus[] = {RES_ENGRAVE, RES_SURF, RES_MILL};

bool HasCommand(const TModeMenu& menu, int cmd) {
  for (const TMenuPopup& popup : menu)
    for (const TMenuItem& item : popup.Items)
      if (item.Cmd == cmd) return true;
  return false;
}

// The caption string of a command's item, or -1.
int CaptionOf(const TModeMenu& menu, int cmd) {
  // The first match in popup order wins, so a command listed in two popups yields the caption of
  // the earlier one.
  for (const TMenuPopup& popup : menu)
    for (const TMenuItem& item : popup.Items)
      if (item.Cmd == cmd) return item.TextId;
  return -1;
}

// Indexes the embedded table by id for the caption lookups. If an id occurs twice, emplace keeps
// the first entry.
std::map<int, TStringEntry> Strings() {
  std::vector<TStringEntry> entries;
  int badLine = 0;
  ParseStringTable(EmbeddedStringTable(), entries, badLine);
  std::map<int, TStringEntry> byId;
  for (TStringEntry& e : entries) byId.emplace(e.Id, std::move(e));
  return byId;
}

}  // namespace

TEST(CommandTables, ModeResourceIds) {
  EXPECT_EQ(GetModeResourceId(MD_ENGRAVE), 128);
  EXPECT_EQ(GetModeResourceId(MD_SURF), 486);
  EXPECT_EQ(GetModeResourceId(MD_MILL), 488);
  // An unknown mode falls back to the engraving resource, but an unknown resource id has no such
  // fallback: 129 gives empty tables.
  EXPECT_EQ(GetModeResourceId(7), 128);
  EXPECT_EQ(GetModeResourceId(-1), 128);
  EXPECT_TRUE(GetMenuResource(129).empty());
  EXPECT_TRUE(GetAccelTable(129).empty());
  EXPECT_TRUE(GetToolbarButtons(129).empty());
}

TEST(CommandTables, ToolbarButtonSequences) {
  // The lists are compared whole, so the order of buttons counts as much as their presence. A 0
  // entry carries no command, and the test of commands and captions skips it.
  const std::vector<int> engrave = {57601, 57603, 57600, 33057, 57643, 57644, 32826,
                                    32802, 32840, 32944, 32842, 33004, 0,     32825,
                                    33262, 32805, 0,     32771, 32784, 0,     32885,
                                    32775, 0,     33018, 33088, 33090};
  const std::vector<int> surf = {57601, 57603, 57600, 0,     57643, 57644, 32825,
                                 0,     32771, 32784, 0,     32775, 0,     33307};
  const std::vector<int> mill = {57601, 57600, 0,     33057, 32918, 32919, 0,     32871,
                                 0,     32771, 32784, 0,     32885, 32775, 0,     33018,
                                 33088, 33090, 33327, 33333, 0,     33314};
  auto buttons = [](int id) {
    // std::span has no equality operator, so the buttons are copied into a vector for the
    // comparison.
    std::span<const int> b = GetToolbarButtons(id);
    return std::vector<int>(b.begin(), b.end());
  };
  EXPECT_EQ(buttons(RES_ENGRAVE), engrave);
  EXPECT_EQ(buttons(RES_SURF), surf);
  EXPECT_EQ(buttons(RES_MILL), mill);
}

TEST(CommandTables, EveryItemIsACommandWithCaptionsInBothLanguages) {
  const std::map<int, TStringEntry> strings = Strings();
  auto hasTexts = [&](int id) {
    auto it = strings.find(id);
    return it != strings.end() && !it->second.English.empty() && !it->second.Russian.empty();
  };
  for (int res : kMenus) {
    for (const TMenuPopup& popup : GetMenuResource(res)) {
      EXPECT_TRUE(hasTexts(popup.TextId)) << res << " popup " << popup.TextId;
      EXPECT_FALSE(popup.Items.empty()) << res << " popup " << popup.TextId;
      for (const TMenuItem& item : popup.Items) {
        // A separator has neither a command nor a caption to look up, so it must leave the loop
        // before the checks below.
        if (item.IsSeparator()) {
          EXPECT_EQ(item.TextId, 0);
          continue;
        }
        // A command that GetCmdUpdateKind does not classify comes back as Unknown. Menu items,
        // keys and toolbar buttons are all held to this, so a new id has to be classified there
        // too.
        EXPECT_NE(GetCmdUpdateKind(item.Cmd), TCmdUpdateKind::Unknown) << res << " " << item.Cmd;
        EXPECT_TRUE(hasTexts(item.TextId)) << res << " " << item.Cmd;
      }
    }
    for (const TAccel& a : GetAccelTable(res))
      EXPECT_NE(GetCmdUpdateKind(a.Cmd), TCmdUpdateKind::Unknown) << res << " " << a.Cmd;
    for (int cmd : GetToolbarButtons(res)) {
      if (cmd) {
        EXPECT_NE(GetCmdUpdateKind(cmd), TCmdUpdateKind::Unknown) << res << " " << cmd;
      }
    }
  }
}

TEST(CommandTables, CaptionsAreTheMenusOwnPerMode) {
  struct TCase {
    int Res, Cmd;
    const char* Text;
  };
  // Texts are compared to the letter, with ampersands and double spaces. One command can read
  // differently in each mode (32912 saves a relief or a toolpath), so the caption comes from the
  // item's TextId and not from the command id.
  const TCase cases[] = {
      {RES_ENGRAVE, 32800, "Zoom  previous"},
      {RES_SURF, 32800, "Zoom  &Previous"},
      {RES_ENGRAVE, 57601, "Open..."},
      {RES_MILL, 57601, "&Open..."},
      {RES_SURF, 32859, "Open l&ast"},
      {RES_SURF, 32912, "Save releif as ST&L..."},
      {RES_MILL, 32912, "Save toolpath as ST&L..."},
      {RES_SURF, 32921, "View along X-axis"},
      {RES_MILL, 32921, "View left along X-axis"},
      {RES_ENGRAVE, 32861, "Reset all panels"},
      {RES_SURF, 32861, "&Reset all panels and window panes"},
      {RES_MILL, 33087, "Delete workpiece surface profile"},
      {RES_ENGRAVE, 32880, "Manage &frames"},
      {RES_ENGRAVE, 57664, "About Vorblen..."},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(LoadStr(CaptionOf(GetMenuResource(c.Res), c.Cmd)), c.Text) << c.Res << " " << c.Cmd;
}

TEST(CommandTables, MenusCarryTheirModesCommands) {
  struct TCase {
    int Cmd;
    bool InEngrave, InSurf, InMill;
  };
  // A row with three false values is a command found in no menu. It may still have a key: 33074 is
  // reached in milling by Ctrl+Alt+Shift+L, as the accelerator test shows.
  const TCase cases[] = {
      {32771, true, true, true},    {33227, true, false, false},  {32899, false, true, false},
      {33064, false, false, true},  {32875, false, true, false},  {32821, true, true, false},
      {33080, false, false, true},  {33307, false, true, false},  {57603, true, true, false},
      {57616, true, true, true},    {33057, true, false, true},   {32914, false, true, false},
      {33301, false, false, true},  {32927, true, false, false},  {33141, false, false, true},
      {33074, false, false, false}, {33113, false, false, false}, {59392, true, true, true},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(HasCommand(GetMenuResource(RES_ENGRAVE), c.Cmd), c.InEngrave) << c.Cmd;
    EXPECT_EQ(HasCommand(GetMenuResource(RES_SURF), c.Cmd), c.InSurf) << c.Cmd;
    EXPECT_EQ(HasCommand(GetMenuResource(RES_MILL), c.Cmd), c.InMill) << c.Cmd;
  }
}

TEST(CommandTables, LoadedMenusLoseTheCommandsThisBuildDoesNotOffer) {
  for (int res : kMenus) {
    for (bool pane : {false, true}) {
      // The second argument is true for the engraving resource only, the one whose popups depend
      // on the screen mode; both pane values are tried for each resource.
      const TModeMenu menu = LoadModeMenu(res, res == RES_ENGRAVE, pane);
      // For the surface menu this is false, which makes the expectation on the four ids below hold
      // whatever that menu contains. Only engraving and milling are really tested for them.
      const bool trimmed = res != RES_SURF;
      for (int cmd : {33145, 33149, 33342, 33358})
        EXPECT_FALSE(trimmed && HasCommand(menu, cmd)) << res << " " << cmd;
      EXPECT_EQ(HasCommand(menu, 32912), res == RES_SURF) << res;
      // This one is gone from each loaded menu, yet Ctrl+T in milling still maps to it in the
      // accelerator table.
      EXPECT_FALSE(HasCommand(menu, 33373)) << res;
      // What a removal leaves behind still reads as a menu.
      for (const TMenuPopup& popup : menu) {
        const auto& items = popup.Items;
        // An assertion, not an expectation, because front() and back() on an empty vector are
        // undefined. It also demands that a popup which loses its last item does not stay behind
        // empty.
        ASSERT_FALSE(items.empty());
        EXPECT_FALSE(items.front().IsSeparator());
        EXPECT_FALSE(items.back().IsSeparator());
        for (size_t i = 1; i < items.size(); ++i)
          EXPECT_FALSE(items[i].IsSeparator() && items[i - 1].IsSeparator()) << res;
      }
    }
  }
  // The resources themselves keep the items; their keys keep working.
  EXPECT_TRUE(HasCommand(GetMenuResource(RES_MILL), 32912));
  EXPECT_TRUE(HasCommand(GetMenuResource(RES_ENGRAVE), 33358));
  // Both the command and the exact chord are checked: in milling Ctrl+Shift+S must still give
  // 32912, although the loaded menu no longer shows it.
  bool stlKey = false;
  for (const TAccel& a : GetAccelTable(RES_MILL))
    stlKey |= a.Cmd == 32912 && a.Modifiers == (ACC_CTRL | ACC_SHIFT) && a.Key == 'S';
  EXPECT_TRUE(stlKey);
}

TEST(CommandTables, EngravingMenuKeepsOneViewAndSelectPopupPerScreenMode) {
  const TModeMenu& full = GetMenuResource(RES_ENGRAVE);
  // Stops the test on a wrong size, since the lines below index up to popup 8.
  ASSERT_EQ(full.size(), 14u);
  EXPECT_EQ(full[2].TextId, full[3].TextId);  // the two "View" popups
  EXPECT_EQ(full[7].TextId, full[8].TextId);  // the two "Select" popups
  EXPECT_EQ(LoadStr(full[2].TextId), "&View");
  EXPECT_EQ(LoadStr(full[7].TextId), "&Select");

  // With the pane flag off, popups 3 and 8 of the 14 are dropped. Index 2 stays where it was, and
  // the former 7 moves to 6 because one popup before it is gone.
  const TModeMenu pictures = LoadModeMenu(RES_ENGRAVE, true, false);
  ASSERT_EQ(pictures.size(), 12u);
  EXPECT_EQ(pictures[2], full[2]);
  EXPECT_EQ(pictures[6], full[7]);
  EXPECT_TRUE(HasCommand(pictures, 32827));   // select all
  EXPECT_FALSE(HasCommand(pictures, 33107));  // mark begin of a line selection

  // With the flag on, popups 2 and 7 go instead. The former 3 moves to 2, and the former 8 moves
  // to 6 because two popups before it are gone.
  const TModeMenu toolpaths = LoadModeMenu(RES_ENGRAVE, true, true);
  ASSERT_EQ(toolpaths.size(), 12u);
  EXPECT_EQ(toolpaths[2], full[3]);
  EXPECT_EQ(toolpaths[6], full[8]);
  EXPECT_TRUE(HasCommand(toolpaths, 33107));
  EXPECT_TRUE(HasCommand(toolpaths, 33076));  // zoom in
  EXPECT_FALSE(HasCommand(toolpaths, 32827));
  EXPECT_FALSE(HasCommand(toolpaths, 32856));  // the picture zoom

  // Outside the engraving mode (no frame yet) the menu keeps both pairs.
  EXPECT_EQ(LoadModeMenu(RES_ENGRAVE, false, false).size(), 14u);
  // The pane flag picks between pairs only in engraving; for milling it leaves the number of
  // popups alone, and so does the removal of single commands.
  EXPECT_EQ(LoadModeMenu(RES_MILL, false, true).size(), GetMenuResource(RES_MILL).size());
}

TEST(CommandTables, AcceleratorsPerMode) {
  using TKey = std::tuple<int, int>;
  // Modifiers have to match exactly, with ACC_KEYPAD counted among them. An unbound chord gives 0,
  // which the last two rows of the table below expect.
  auto commandOf = [](int res, int mods, int key) {
    for (const TAccel& a : GetAccelTable(res))
      if (a.Modifiers == mods && a.Key == key) return a.Cmd;
    return 0;
  };
  for (int res : kMenus) {
    // Two entries with the same chord would leave the second one unreachable for a first-match
    // lookup like commandOf, so each pair may occur once per table.
    std::set<TKey> keys;
    for (const TAccel& a : GetAccelTable(res))
      EXPECT_TRUE(keys.emplace(a.Modifiers, a.Key).second)
          << res << ": key bound twice, " << a.Modifiers << " " << a.Key;
    // Function keys are numbered consecutively from KEY_F1, so Fn is KEY_F1 + n - 1: + 5 is F6 and
    // + 10 is F11 in the rows below.
    EXPECT_EQ(commandOf(res, 0, KEY_F1 + 8), 32771) << res;  // F9
    EXPECT_EQ(commandOf(res, 0, KEY_PAUSE), 32784) << res;
    EXPECT_EQ(commandOf(res, ACC_CTRL, KEY_TAB), 32821) << res;
    EXPECT_EQ(commandOf(res, ACC_CTRL, 'E'), 33362) << res;
  }
  struct TCase {
    int Res, Mods, Key, Cmd;
  };
  // The rows pair up chords that change meaning with the mode, such as Ctrl+F and F11, and
  // separate bindings that reach one command, such as Ctrl with keypad plus and Ctrl with "=" for
  // 32856.
  const TCase cases[] = {
      {RES_ENGRAVE, ACC_CTRL, '3', 32946},
      {RES_SURF, ACC_CTRL, '3', 32918},
      {RES_MILL, ACC_CTRL, '3', 32918},
      {RES_ENGRAVE, ACC_CTRL | ACC_KEYPAD, '+', 32856},
      {RES_ENGRAVE, ACC_CTRL, '=', 32856},
      {RES_MILL, ACC_CTRL | ACC_KEYPAD, '-', 33077},
      {RES_MILL, ACC_CTRL, '-', 33077},
      {RES_ENGRAVE, ACC_CTRL, 'F', 32783},
      {RES_MILL, ACC_CTRL, 'F', 33345},
      {RES_MILL, ACC_CTRL | ACC_SHIFT, 'F', 33347},
      {RES_ENGRAVE, ACC_CTRL, 'T', 33247},
      {RES_MILL, ACC_CTRL, 'T', 33373},
      {RES_ENGRAVE, 0, KEY_F1 + 5, 32871},
      {RES_SURF, 0, KEY_F1 + 5, 33307},
      {RES_MILL, 0, KEY_F1 + 10, 33090},
      {RES_ENGRAVE, 0, KEY_F1 + 10, 32944},
      {RES_MILL, ACC_CTRL | ACC_ALT, KEY_PAGE_UP, 33330},
      {RES_MILL, ACC_ALT, KEY_PAGE_DOWN, 33323},
      {RES_ENGRAVE, ACC_CTRL, KEY_DELETE, 57632},
      {RES_ENGRAVE, ACC_CTRL | ACC_SHIFT, 'M', 32927},
      {RES_ENGRAVE, ACC_CTRL | ACC_ALT | ACC_SHIFT, 'L', 33225},
      {RES_SURF, ACC_CTRL | ACC_ALT | ACC_SHIFT, 'L', 33304},
      {RES_MILL, ACC_CTRL | ACC_ALT | ACC_SHIFT, 'L', 33074},
      {RES_SURF, ACC_CTRL, 'T', 0},
      {RES_MILL, ACC_CTRL, 'S', 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(commandOf(c.Res, c.Mods, c.Key), c.Cmd) << c.Res << " " << c.Mods << " " << c.Key;
}
