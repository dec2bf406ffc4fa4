#include "link/work_state/work_state_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "link/work_state/work_state_file.h"
#include "support/file_contents.h"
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

TEST(WorkStateServices, SavingWithoutARecordFails) {
  TWorkStateServices services;
  EXPECT_EQ(services.SaveWorkStateBuf(nullptr), 0);
}

}  // namespace
