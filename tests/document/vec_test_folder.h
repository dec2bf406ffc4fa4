/*
 * Gives each Google Test case its own directory, made before the body runs and deleted with
 * everything in it afterwards, so that tests share no files. Derived tests build paths with File
 * and compare raw bytes through ReadAll and WriteAll.
 */
#pragma once
// A fresh temporary folder per test for the vector layer files, removed afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class VecTestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorblen_vec_XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so pattern names the real folder only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
  }

  std::filesystem::path dir_;
};
