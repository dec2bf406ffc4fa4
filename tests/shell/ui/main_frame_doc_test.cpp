/*
 * Runs the real main frame with its document and checks what passes between them: service calls,
 * layout view, work mode, File menu, title and the questions about unsaved changes. A test creates
 * a CMainFrame and calls OnCreate first, because the document and its services are reached through
 * globals that are null until then. Requests go in through the service accessors, OnCommand, or
 * close; results are read back from those globals, the menus and the window title. Where a
 * question or file dialog may appear, a TScriptedUi is set up beforehand to answer and record it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <vector>

#include "common/config/recent_docs.h"
#include "common/config/recent_menu.h"
#include "common/options/options_record.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_table.h"
#include "document/seams/doc_frame_services.h"
#include "document/seams/document_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/mode_menu_bar.h"
#include "support/scripted_ui.h"

namespace {

// The recent list is a global that outlives a frame, so it is emptied before and after each test
// to keep entries from leaking into the next one.
class MainFrameDoc : public TFrameTest {
 protected:
  MainFrameDoc() {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
  }
  ~MainFrameDoc() override { gRecentDocs = TRecentDocs(); }
};

// The File menu's items from the top down, as id and text.
std::vector<TRecentMenuItem> FileMenu(const CMainFrame& f) {
  std::vector<TRecentMenuItem> items;
  // The File menu is found by position, as the first on the bar, so the frame must have built its
  // menus before this is called.
  QMenu* file = f.menuBar()->actions().value(0)->menu();
  for (QAction* a : file->actions()) {
    // With separators left out, neighbours in the result are neighbouring commands even if a
    // separator stands between them in the menu.
    if (!a->isSeparator()) items.push_back({a->data().toInt(), a->text().toStdString(), a->isEnabled()});
  }
  return items;
}

std::vector<TRecentMenuItem> RecentItemsOf(const std::vector<TRecentMenuItem>& menu) {
  std::vector<TRecentMenuItem> recent;
  for (const TRecentMenuItem& item : menu) {
    // Selection is by command id, both ends included. The grayed placeholder carries
    // RECENT_CMD_FIRST too, so an empty list yields one item here, not none.
    if (item.Id >= RECENT_CMD_FIRST && item.Id <= RECENT_CMD_LAST) recent.push_back(item);
  }
  return recent;
}

}  // namespace

TEST_F(MainFrameDoc, TheFrameHoldsTheDocumentAndAnswersItsServices) {
  {
    // The inner block destroys the frame before the last three checks, which expect the globals to
    // be null again.
    CMainFrame f;
    EXPECT_EQ(gDoc, nullptr);  // not before the configuration is read
    f.OnCreate();
    ASSERT_NE(gDoc, nullptr);
    EXPECT_NE(gDocFrameServices, nullptr);
    EXPECT_NE(gDocumentServices, nullptr);

    // The path is set on the document and read through the services, then the other way round, so
    // both must work on the same document.
    gDoc->SetPathName(Home.Path + "/stones/photo.bmp");
    EXPECT_EQ(DocumentServices().GetDocPath(), Home.Path + "/stones/photo.bmp");
    DocumentServices().SetDocPath(Home.Path + "/stones/plate.kwl");
    EXPECT_EQ(gDoc->GetPathName(), Home.Path + "/stones/plate.kwl");
    DocumentServices().UpdateTitle();
    EXPECT_TRUE(f.windowTitle().contains("] plate.kwl")) << f.windowTitle().toStdString();
  }
  EXPECT_EQ(gDoc, nullptr);
  EXPECT_EQ(gDocFrameServices, nullptr);
  EXPECT_EQ(gDocumentServices, nullptr);
}

// The document switches the frame's layout view: engraving shows it as asked, the other modes
// only ever leave it off.
TEST_F(MainFrameDoc, TheDocumentSwitchesTheFramesLayoutView) {
  struct {
    int Mode;
    bool On;
    bool Answer;
    bool Shown;
  } cases[] = {{MD_ENGRAVE, true, true, true},
               {MD_ENGRAVE, false, true, false},
               {MD_MILL, true, false, false},
               {MD_MILL, false, true, false}};
  for (const auto& c : cases) {
    // A new frame for each case keeps the layout view of one from carrying over into the next.
    CMainFrame f;
    f.OnCreate();
    XOptions.Mode = c.Mode;
    // Asked twice, the second time finds it as asked already.
    for (int twice = 0; twice < 2; ++twice) {
      // The answer tells whether the view is now as asked, not whether it is shown: switching it
      // off in milling answers true with the view hidden.
      EXPECT_EQ(DocFrameServices().SetLayoutView(c.On), c.Answer) << c.Mode << " " << c.On;
      EXPECT_EQ(f.IsLayoutView(), c.Shown) << c.Mode << " " << c.On;
    }
  }
}

TEST_F(MainFrameDoc, TheDocumentSwitchesTheWorkModeWithItsMenusAndBars) {
  CMainFrame f;
  f.OnCreate();
  // Set before the switch so that the later check shows the option surviving the change to
  // milling.
  XOptions.IsLaserEngrave = 1;
  ASSERT_EQ(XOptions.Mode, MD_ENGRAVE);
  EXPECT_NE(f.findChild<QWidget*>("102"), nullptr);  // the engraving information bar
  const QString engravingTitle = f.windowTitle();
  EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
  EXPECT_EQ(XOptions.Mode, MD_MILL);
  EXPECT_EQ(XOptions.IsLaserEngrave, 1);
  EXPECT_NE(f.findChild<QWidget*>("440"), nullptr);
  EXPECT_NE(f.windowTitle(), engravingTitle);
  // A refused mode must leave the current one in force, so milling is still expected afterwards.
  EXPECT_FALSE(DocFrameServices().SetWorkMode(3));
  EXPECT_EQ(XOptions.Mode, MD_MILL);
  EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_ENGRAVE));
  EXPECT_NE(f.findChild<QWidget*>("102"), nullptr);
}

TEST_F(MainFrameDoc, TheFileMenuShowsTheRecentListNewestFirstAndFollowsIt) {
  CMainFrame f;
  f.OnCreate();
  // An empty list: one grayed item in the placeholder's place.
  std::vector<TRecentMenuItem> recent = RecentItemsOf(FileMenu(f));
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0], (TRecentMenuItem{RECENT_CMD_FIRST, "Recent documents", false}));

  // The higher index is the newer entry: Entries[1] becomes item 1 with RECENT_CMD_FIRST, and
  // Entries[0] becomes item 2 with the next id.
  gRecentDocs.Entries[0] = {-1, "/stones/old.kwl"};
  gRecentDocs.Entries[1] = {-1, "/stones/R&D.kwl"};
  // The idle step carries the changed list into the menu; the items are read only after it.
  f.OnIdleStep();
  const std::vector<TRecentMenuItem> menu = FileMenu(f);
  recent = RecentItemsOf(menu);
  ASSERT_EQ(recent.size(), 2u);
  EXPECT_EQ(recent[0].Id, RECENT_CMD_FIRST);
  EXPECT_EQ(recent[0].Text, "1. /stones/R&&D.kwl");  // a '&' of the path shows as itself
  EXPECT_EQ(recent[1], (TRecentMenuItem{RECENT_CMD_FIRST + 1, "2. /stones/old.kwl", true}));
  // The items stay together where the placeholder was, and a new mode's menu keeps them.
  size_t first = 0;
  while (menu[first].Id != RECENT_CMD_FIRST) ++first;
  EXPECT_EQ(menu[first + 1].Id, RECENT_CMD_FIRST + 1);
  f.SetModeMenu(MD_MILL);
  EXPECT_EQ(RecentItemsOf(FileMenu(f)).size(), 2u);
}

TEST_F(MainFrameDoc, AVanishedRecentFileIsReportedAndLeavesTheList) {
  CMainFrame f;
  f.OnCreate();
  TScriptedUi ui;
  ui.Answer(IDOK);
  const std::string gone = Home.Path + "/gone.kwl";
  gRecentDocs.Entries[0] = {-1, gone};
  f.OnIdleStep();
  ASSERT_TRUE(RecentItemsOf(FileMenu(f))[0].Enabled);
  f.OnCommand(RECENT_CMD_FIRST);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "File not found: '" + gone + "'");
  // GetHighestUsed gives the index of the last used entry, so -1 means the list is empty.
  EXPECT_EQ(gRecentDocs.GetHighestUsed(), -1);
  // No idle step runs after the command, so the command itself must have refreshed the menu.
  EXPECT_EQ(RecentItemsOf(FileMenu(f))[0].Text, "Recent documents");
}

TEST_F(MainFrameDoc, NothingOpensFromTheRecentListBeforeStartUpHasFinished) {
  CMainFrame f;
  f.OnCreate();
  TScriptedUi ui;
  gRecentDocs.Entries[0] = {-1, Home.Path + "/gone.kwl"};
  // The menu is updated directly because this test runs no idle step. The entry is then listed,
  // yet the command must neither report the missing file nor drop it: index 0 stays in use.
  f.UpdateRecentMenu();
  f.OnCommand(ID_OPEN_LAST);
  EXPECT_TRUE(ui.Shown().empty());
  EXPECT_EQ(gRecentDocs.GetHighestUsed(), 0);
}

namespace {

// The current layer stands for a picture with unsaved changes.
void ChangeCurrentPicture(const std::string& path) {
  gLayers->GetLyr(gLayers->CurSlot).SrcPath = path;
  // The mask has one bit per layer slot; slot 2, for example, gives 4. Assigning it rather than
  // adding the bit leaves the current layer as the only changed one.
  gLayers->ModifiedMask = 1u << gLayers->CurSlot;
}

}  // namespace

TEST_F(MainFrameDoc, ClosingAsksAboutChangesAndCancelKeepsTheWindowAndItsFiles) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  ASSERT_NE(gLayers, nullptr);
  TScriptedUi ui;
  ChangeCurrentPicture(Home.Path + "/photo.bmp");
  ui.Answer(IDCANCEL);
  EXPECT_FALSE(f.close());
  EXPECT_TRUE(f.isVisible());
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "File \"" + Home.Path + "/photo.bmp\" was modified. Need to save?");
  // A cancelled close must stop before the configuration is written, so neither file may exist
  // yet.
  EXPECT_FALSE(Exists("ini122a1.kwv"));
  EXPECT_FALSE(Exists("cfg122a1.kwv"));

  ui.Answer(IDNO);
  EXPECT_TRUE(f.close());
  // Shown accumulates over the test: the first question came from the cancelled close, the second
  // from this one. Answering No gives up the picture's changes, but the configuration files are
  // still written.
  EXPECT_EQ(ui.Shown().size(), 2u);
  EXPECT_TRUE(Exists("ini122a1.kwv"));
  EXPECT_TRUE(Exists("cfg122a1.kwv"));
}

TEST_F(MainFrameDoc, AtTheEndOfTheSessionNothingAsksAboutChanges) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  TScriptedUi ui;
  ChangeCurrentPicture(Home.Path + "/photo.bmp");
  // No answer is scripted, since the session's end must not put a question at all, although the
  // picture is marked as changed.
  f.EndSession();
  EXPECT_TRUE(ui.Shown().empty());
}

TEST_F(MainFrameDoc, FileCloseAsksThenLeavesANewEmptyDocument) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  TScriptedUi ui;
  // A layout with a change: Close is offered with an empty current layer.
  const std::string plate = Home.Path + "/plate.kwl";
  gDoc->SetPathName(plate);
  gLayers->IsLayout = 1;
  gLayers->LayoutPath = plate;
  gLayers->ModifiedMask = 1;
  f.UpdateWindowTitle();
  // An open layout adds a slash after its file name, and unsaved changes add the star at the end.
  EXPECT_TRUE(f.windowTitle().contains("] plate.kwl/")) << f.windowTitle().toStdString();
  EXPECT_TRUE(f.windowTitle().endsWith(" *")) << f.windowTitle().toStdString();
  ui.Answer(IDCANCEL);
  f.OnCommand(ID_FILE_CLOSE);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_EQ(ui.Shown()[0].Text, "File \"" + plate + "\" was modified. Need to save?");
  EXPECT_EQ(gDoc->GetPathName(), plate);

  ui.Answer(IDNO);
  f.OnCommand(ID_FILE_CLOSE);
  EXPECT_EQ(ui.Shown().size(), 2u);
  // After No the document has lost its path, and the layer table its layout flag and change bits,
  // so nothing of the old plate remains in the title.
  EXPECT_EQ(gDoc->GetPathName(), "");
  EXPECT_EQ(gLayers->IsLayout, 0);
  EXPECT_EQ(gLayers->ModifiedMask, 0u);
  EXPECT_FALSE(f.windowTitle().contains("plate.kwl")) << f.windowTitle().toStdString();
}
TEST_F(MainFrameDoc, FileOpenAsksWithTheDialogOfTheWorkMode) {
  CMainFrame f;
  f.OnCreate();
  f.show();
  TScriptedUi ui;
  f.OnIdleStep();
  ui.ChooseFile("");
  f.OnCommand(ID_FILE_OPEN);
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_FALSE(ui.FileDialogs()[0].Save);
  // The test sets no mode, so this is the dialog of the engraving mode in which a new frame
  // starts.
  EXPECT_EQ(ui.FileDialogs()[0].DefaultExt, "bmp");
}
