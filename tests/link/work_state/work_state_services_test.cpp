/*
 * Checks saving a work state under its numbered file name, and what the user is told when saving
 * fails. A good save is read back through ReadWorkStateRecord. The failing ones must return 0 and
 * leave the disk as it was: no new file for a path that is too long, the old bytes intact on a
 * full disk.
 */
#include "link/work_state/work_state_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "link/work_state/work_state_file.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/log_sink_recorder.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

TWorkState MillingState(const std::string& path) {
  TWorkState ws;
  ws.Mode = 2;
  ws.StartFrame = 12;
  ws.OrigImgPath = path;
  ws.SpindleM = 'E';
  return ws;
}

TEST(WorkStateServices, TheFileIsTheConfigurationsNumberedWorkStateInTheDataFolder) {
  std::string expected = "ws%d.kwv";
  MakeCfgFileName(expected);
  // The number is put in after the configuration's part has been added, so MakeCfgFileName has to
  // leave %d in place. Number 0 gives a name with ws0122a, number 3 one with ws3122a.
  expected.replace(expected.find("%d"), 2, "0");
  EXPECT_EQ(GetWorkStateFileName(0), GetDataPath(expected));
  EXPECT_NE(GetWorkStateFileName(0).find("ws0122a"), std::string::npos);
  EXPECT_NE(GetWorkStateFileName(3).find("ws3122a"), std::string::npos);
}

TEST(WorkStateServices, ASavedStateReadsBack) {
  TTempFolder dir;
  const std::string path = dir.File("ws0122a0.kwv");
  ASSERT_EQ(SaveWorkState(MillingState("/jobs/part.nc"), path), 1);
  TWorkState back;
  ASSERT_EQ(ReadWorkStateRecord(path, back), TWorkStateFileResult::Ok);
  EXPECT_EQ(back.OrigImgPath, "/jobs/part.nc");
  EXPECT_EQ(back.StartFrame, 12);
  EXPECT_EQ(ReadBytes(path).size() % 512, 0u) << "whole sectors";
}

TEST(WorkStateServices, AStateWhosePathDoesNotFitIsRefusedWithAMessageAndNotWritten) {
  TTempFolder dir;
  const std::string path = dir.File("ws0122a0.kwv");
  // 1 + 300 + 8 = 309 bytes, over the 259 that the message names as the limit.
  const std::string longPath = "/" + std::string(300, 'd') + "/part.nc";
  TScriptedUi ui;
  ui.Answer(1);
  TLogSinkRecorder log;
  EXPECT_EQ(SaveWorkState(MillingState(longPath), path), 0);
  ASSERT_EQ(ui.Shown().size(), 1u);
  EXPECT_NE(ui.Shown()[0].Text.find(longPath), std::string::npos);
  EXPECT_NE(ui.Shown()[0].Text.find("259 bytes"), std::string::npos);
  EXPECT_EQ(ui.Shown()[0].Caption, "Error");
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

// A disk that takes no more data: the state saved before stays whole, and the status line and
// the log say which file was not written and why.
TEST(WorkStateServices, AFullDiskKeepsTheOldStateAndSaysWhy) {
  TTempFolder dir;
  const std::string path = dir.File("ws0122a0.kwv");
  ASSERT_EQ(SaveWorkState(MillingState("/jobs/part.nc"), path), 1);
  const std::vector<uint8_t> before = ReadBytes(path);
  TScriptedUi ui;
  TLogSinkRecorder log;
  {
    // The inner block ends the full disk before the file is read back and the messages are
    // checked.
    const TFullDisk full;
    EXPECT_EQ(SaveWorkState(MillingState("/jobs/other.nc"), path), 0);
  }
  EXPECT_EQ(ReadBytes(path), before);
  const std::string reason = "The file \"" + path + "\" cannot be written: File too large.";
  EXPECT_NE(ui.StatusText().find(reason), std::string::npos) << ui.StatusText();
  int logged = 0;
  // Each match adds 1, so the total of 1 also rules out the reason being logged twice.
  for (const std::string& t : log.Texts()) logged += t.find(reason) != std::string::npos;
  EXPECT_EQ(logged, 1);
  // Unlike the path that is too long, a write error is told in the status line only, with no
  // dialog.
  EXPECT_TRUE(ui.Shown().empty());
}

TEST(WorkStateServices, SavingWithoutARecordFails) {
  TWorkStateServices services;
  EXPECT_EQ(services.SaveWorkStateBuf(nullptr), 0);
}

}  // namespace
