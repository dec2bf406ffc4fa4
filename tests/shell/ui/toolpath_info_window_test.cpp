// "Toolpath information..." in the real main window in milling: the program opened as File > Open
// does is listed in the "Information" dialog, the widths the user sets there come back next
// time, and outside milling the command shows nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "document/layouts/recent_layouts.h"
#include "document/doc/kwelt_doc.h"
#include "common/config/ini_state.h"
#include "common/config/recent_docs.h"
#include "document/seams/doc_frame_services.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/test_data.h"
#include "work/ui/surf_file_prop_dlg.h"

namespace {

class ToolpathInfoWindow : public TFrameTest {
 protected:
  ToolpathInfoWindow() {
    ReadIniFile();
    gRecentDocs = TRecentDocs();
    LoadRecentDocs();
    Frame.emplace();
    Frame->OnCreate();
    Frame->resize(900, 700);
    Frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&*Frame));
    EXPECT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
  }
  ~ToolpathInfoWindow() override {
    Frame.reset();
    gRecentDocs = TRecentDocs();
  }
  void OpenProgram() {
    const std::string path = Home.Path + "/mixed_moves.tap";
    std::filesystem::copy_file(TestDataPath("gcode/mixed_moves.tap"), path);
    AnswerModalsInTest();
    ASSERT_NE(gDoc->OpenFile(path, 2), 0);
    QApplication::processEvents();
    ASSERT_EQ(gToolpath.LineCount, 14);
  }
  // Runs the command while a watcher looks at the dialog it shows, then closes it; whether it
  // showed one.
  bool RunWithDialog(int id, const std::function<void(QTreeWidget&)>& look) {
    bool seen = false;
    QTimer::singleShot(0, &*Frame, [&] {
      auto* dlg = Frame->findChild<CSurfFileProp*>();
      if (!dlg) return;
      seen = true;
      auto* list = dlg->findChild<QTreeWidget*>(QString::number(IDC_PROP_LIST));
      if (list) look(*list);
      QTest::mouseClick(dlg->findChild<QPushButton*>("1"), Qt::LeftButton);
    });
    Frame->OnCommand(id);
    // Without a dialog the watcher runs here, while seen still lives.
    QApplication::processEvents();
    return seen;
  }

  std::optional<CMainFrame> Frame;
};

TEST_F(ToolpathInfoWindow, TheProgramIsListedAndItsWidthsComeBack) {
  OpenProgram();
  ASSERT_TRUE(RunWithDialog(ID_TOOLPATH_INFORMATION, [](QTreeWidget& list) {
    ASSERT_EQ(list.columnCount(), 4);
    ASSERT_GE(list.topLevelItemCount(), 13);
    EXPECT_EQ(list.topLevelItem(0)->text(2), "mixed_moves.tap");
    EXPECT_EQ(list.topLevelItem(8)->text(0), "1.8.");
    EXPECT_EQ(list.topLevelItem(8)->text(2), "2");
    EXPECT_EQ(list.topLevelItem(12)->text(1), "Selection: no");
    list.setColumnWidth(1, 321);
  }));
  EXPECT_TRUE(RunWithDialog(ID_TOOLPATH_INFORMATION,
                            [](QTreeWidget& list) { EXPECT_EQ(list.columnWidth(1), 321); }));
}

TEST_F(ToolpathInfoWindow, OutsideMillingTheCommandShowsNothing) {
  OpenProgram();
  ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_SURF));
  EXPECT_FALSE(RunWithDialog(ID_TOOLPATH_INFORMATION, [](QTreeWidget&) {}));
}

}  // namespace
