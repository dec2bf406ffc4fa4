// "Work list..." in the program on Qt's offscreen platform: the jobs of the mode with their
// total line, "Report" writing lst.txt and saying so on the status bar, a column width kept for
// the next opening in the same mode, a damaged file reported and deleted, and the list cut to
// its newest records at the first showing of the window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "common/config/ini_state.h"
#include "document/seams/doc_frame_services.h"
#include "link/worklist/work_log_file.h"
#include "shell/command_ids.h"
#include "shell/ui/frame_fixture.h"
#include "shell/ui/main_frame.h"
#include "support/file_contents.h"
#include "support/ui/modal_answerer.h"
#include "support/work_list_file.h"
#include "work/exec/work_exec.h"

namespace {

// Builds one engraving record whose end time is its start time plus the given seconds. The area
// counts in hundredths of a square centimetre: 500 shows as 5 sq.cm.
TWlFileRec WindowEngraving(const std::string& name, int64_t seconds, double area) {
  TWlFileRec r;
  r.SetText(0, name);
  r.SetI64(40, 1'700'000'000);
  r.SetI64(48, 1'700'000'000 + seconds);
  r.SetU16(56, 1);
  r.SetU16(58, 0xFFFD);
  r.SetF64(60, area);
  r.SetF64(68, 1000);
  // Sealing comes last, after every field is set; a record altered afterwards is treated as
  // damaged.
  r.Seal();
  return r;
}

class WorkListWindow : public TFrameTest {
 protected:
  // The state file is read before the window is built, which is why Frame is an optional filled
  // here and not a plain member.
  WorkListWindow() {
    ReadIniFile();
    Frame.emplace();
    Frame->OnCreate();
    Frame->show();
    ListPath = WorkListFilePath();
  }
  // Destroys the window while the other members and the base fixture still exist.
  ~WorkListWindow() override { Frame.reset(); }

  // Opens the work list and runs the action on the dialog, which the test closes.
  void OnList(const std::function<void(QWidget*)>& action) {
    AnswerModalsInTest();
    // Must exist before the command is issued, because the dialog is modal and is handled while
    // OnCommand is still running. A failed ASSERT inside the action leaves only the action, so the
    // dialog is still closed.
    TModalAnswerer answer([&](QWidget* dlg) {
      EXPECT_EQ(dlg->objectName(), "157");
      EXPECT_EQ(dlg->windowTitle(), "Work List");
      action(dlg);
      dlg->close();
    });
    Frame->OnCommand(ID_WORK_LIST);
  }
  static QTableView* List(QWidget* dlg) { return dlg->findChild<QTableView*>("1089"); }

  std::optional<CMainFrame> Frame;
  std::string ListPath;
};

TEST_F(WorkListWindow, TheListShowsTheJobsAndTheTotalAndReportWritesThem) {
  ASSERT_TRUE(WriteBytes(ListPath, WlFileBytes({WindowEngraving("A", 90, 500),
                                                WindowEngraving("B", 120, 750)})));
  OnList([](QWidget* dlg) {
    QTableView* list = List(dlg);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->model()->rowCount(), 2);
    ASSERT_EQ(list->model()->columnCount(), 9);
    // The name was written as "B"; the list shows it in lower case.
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), "b");
    EXPECT_EQ(list->model()->headerData(6, Qt::Horizontal).toString(), "Size, sq.cm");
    auto* total = dlg->findChild<QLabel*>("1357");
    ASSERT_NE(total, nullptr);
    // The areas 500 + 750 = 1250 give 12.5 sq.cm, and the times 90 + 120 = 210 seconds give 3
    // whole minutes, the remainder being dropped.
    EXPECT_EQ(total->text(),
              "Total pictures: 2, total square: 12.5 sq.cm, total time: 3 min (0 hrs / 0 days)");
    auto* report = dlg->findChild<QAbstractButton*>("3");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->text(), "Report");
    report->click();
  });
  const std::string reportPath = WorkListReportPath();
  const std::string text = ReadText(reportPath);
  EXPECT_NE(text.find("   1. a "), std::string::npos);
  EXPECT_NE(text.find("\r\nTotal pictures: 2, total square: 12.5 sq.cm"), std::string::npos);
  // Lets pending events run before the status pane is read.
  QApplication::processEvents();
  auto* pane = Frame->findChild<QLabel*>("StatusPane0");
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->text().toStdString(), "Work list has written to file \"" + reportPath + "\"");
}

TEST_F(WorkListWindow, AColumnWidthChangedComesBackInTheSameModeOnly) {
  OnList([](QWidget* dlg) {
    QTableView* list = List(dlg);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->columnWidth(1), 140) << "the default";
    EXPECT_TRUE(dlg->findChild<QLabel*>("1357")->text().startsWith("Total pictures: 0,"))
        << "no file: a total of zeros";
    list->setColumnWidth(1, 222);
  });
  // A new dialog is opened here, so the width must have been kept outside the first one.
  OnList([](QWidget* dlg) { EXPECT_EQ(List(dlg)->columnWidth(1), 222); });
  // Milling has its own list with ten columns instead of nine, and its widths are kept apart:
  // column 1 is back at the default 140.
  ASSERT_TRUE(DocFrameServices().SetWorkMode(MD_MILL));
  OnList([](QWidget* dlg) {
    EXPECT_EQ(List(dlg)->model()->columnCount(), 10);
    EXPECT_EQ(List(dlg)->columnWidth(1), 140);
  });
}

TEST_F(WorkListWindow, ADamagedFileIsReportedAndDeleted) {
  TWlFileRec bad = WindowEngraving("a", 90, 500);
  // Flips a single bit after sealing, so the contents no longer match the seal.
  bad.Bytes[20] ^= 4;
  ASSERT_TRUE(WriteBytes(ListPath, WlFileBytes({bad})));
  AnswerModalsInTest();
  // Handled here and not through OnList, since a message box is expected in place of the list
  // dialog.
  TModalAnswerer answer([](QWidget* box) {
    auto* message = qobject_cast<QMessageBox*>(box);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), "Work list data file damaged");
    EXPECT_EQ(message->windowTitle(), "Error");
    message->close();
  });
  Frame->OnCommand(ID_WORK_LIST);
  EXPECT_FALSE(std::filesystem::exists(ListPath));
}

TEST_F(WorkListWindow, TheFirstShowingCutsTheListToItsNewestRecords) {
  std::vector<TWlFileRec> recs;
  // One record more than the 60000 kept. Only the first is named "oldest", so finding "job" at the
  // front afterwards proves that the cut was made at the old end.
  for (int i = 0; i < 60001; ++i) recs.push_back(WindowEngraving(i == 0 ? "oldest" : "job", 90, 1));
  ASSERT_TRUE(WriteBytes(ListPath, WlFileBytes(recs)));
  // The fixture has already shown the window, so the flag is raised by hand to make the next idle
  // step act as the first showing.
  gWorkExec.IsFirstShow = true;
  Frame->OnIdleStep();
  const TWlFile f = ReadWlFile(ListPath);
  EXPECT_EQ(f.Format, 98);
  ASSERT_EQ(f.Recs.size(), 60000u);
  EXPECT_EQ(f.Recs[0].Name(), "job");
}

}  // namespace
