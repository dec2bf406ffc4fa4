#pragma once
// The toolpath read by the G-code reader from a file the test writes, its working files in a
// temporary home. The toolpath is reset before and after each test and the options given back.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "support/options_guard.h"
#include "support/temp_home.h"
#include "toolpath/model/toolpath.h"

class TTpReadTest : public ::testing::Test {
 protected:
  void SetUp() override { gToolpath.Reset(true, false); }
  void TearDown() override { gToolpath.Reset(true, false); }

  // Writes the program as the file and returns its path.
  std::string WriteProgram(const std::string& text, const char* name = "p.tap") {
    const std::string path = Home.File(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Reads the program into the toolpath; the reader's code.
  int Read(const std::string& text) {
    const std::string path = WriteProgram(text);
    return gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1);
  }
  static std::string Lines(int n, const std::string& line) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
  }

  TOptionsGuard Options;
  TTempHome Home;
};
