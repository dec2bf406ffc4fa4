#pragma once
// What the configuration-file tests share: a fresh folder for their files, the scripted
// message boxes, the globals a read changes (restored afterwards), and small text editors for
// configuration files.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/config/config_read_err.h"
#include "common/config/config_file.h"
#include "common/config/config_sections.h"
#include "common/config/relief_step_table.h"
#include "common/options/options_record.h"
#include "common/motion/step_dividers.h"
#include "common/units/units.h"
#include "support/file_contents.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

class TCfgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedShiftDiff = gToolShiftDiff;
    SavedVecEditStep = gVecEditStep;
    SavedReliefSteps = gReliefStepTable;
    XOptions = TOptions();
    gCfgReadErr.Clear();
  }
  void TearDown() override {
    gToolShiftDiff = SavedShiftDiff;
    gVecEditStep = SavedVecEditStep;
    gReliefStepTable = SavedReliefSteps;
    gCfgReadErr.Clear();
  }

  std::string PathOf(const std::string& name) const { return Folder.File(name); }

  // The file the writer makes of the record with every section.
  std::string TextOf(const TOptions& o, const std::string& name = "text.kwv") {
    const std::string path = PathOf(name);
    EXPECT_TRUE(WriteCfgFile(path, o, CFG_ALL_SECTIONS));
    return ReadText(path);
  }

  // The text with the line of the key given another value (appended when missing).
  static std::string WithKey(const std::string& text, const std::string& key,
                             const std::string& value) {
    const std::string line = key + " = " + value + "\r\n";
    const size_t pos = FindLine(text, key);
    if (pos == std::string::npos) return text + line;
    const size_t end = text.find("\r\n", pos);
    return text.substr(0, pos) + line + text.substr(end + 2);
  }
  static std::string WithoutKey(const std::string& text, const std::string& key) {
    const size_t pos = FindLine(text, key);
    if (pos == std::string::npos) return text;
    return text.substr(0, pos) + text.substr(text.find("\r\n", pos) + 2);
  }
  static size_t FindLine(const std::string& text, const std::string& key) {
    const std::string head = key + " = ";
    if (text.compare(0, head.size(), head) == 0) return 0;
    const size_t pos = text.find("\n" + head);
    return pos == std::string::npos ? pos : pos + 1;
  }

  TTempFolder Folder;
  TScriptedUi Ui;

 private:
  TOptionsGuard Options;
  std::array<int, 4> SavedShiftDiff{};
  int SavedVecEditStep = 0;
  TReliefStepTable SavedReliefSteps;
};
