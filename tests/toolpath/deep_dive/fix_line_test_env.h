#pragma once
// What the tests of the corrected relief programs share: a milling document in a temporary
// home opened on a program the test writes, the check run on it, and the lines of the "_exm"
// program the writers leave beside it.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "document/open/doc_open_test_env.h"
#include "support/file_contents.h"
#include "toolpath/deep_dive/deep_dive.h"
#include "toolpath/model/toolpath.h"

class TDiveWriterTest : public TDocOpenTest {
 protected:
  void SetUp() override {
    TDocOpenTest::SetUp();
    XOptions.Mode = MD_MILL;
    XOptions.MillZLimMkm = 1000;
    gDeepDive.Reset();
  }
  void TearDown() override {
    gDeepDive.Reset();
    TDocOpenTest::TearDown();
  }

  // Writes the program and opens it as the milling document, without the automatic check.
  void OpenProgram(const std::string& text, const std::string& name = "relief.tap") {
    Source = HomeFile(name);
    Output = Source.substr(0, Source.rfind('.')) + "_exm" + Source.substr(Source.rfind('.'));
    ASSERT_TRUE(WriteText(Source, text));
    ASSERT_EQ(1, Doc.OpenFile(Source, OPEN_NO_DIVE_CHECK));
    ASSERT_EQ(Source, gToolpath.FilePath);
  }
  // The check run on the loaded toolpath, limit 1 mm, every kind.
  void Check() {
    TDiveSettings s;
    s.ZLimMkm = XOptions.MillZLimMkm;
    const TDiveRunResult r = gDeepDive.Run(gToolpath, s);
    ASSERT_EQ(1, r.Ok) << "check failed with code " << r.Error;
  }
  // The lines of a file cut at CR LF; a line feed without its CR fails the test.
  static std::vector<std::string> CrLfLines(const std::string& path) {
    const std::string text = ReadText(path);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        ADD_FAILURE() << "the file does not end with CR LF";
        break;
      }
      const std::string line = text.substr(at, end - at);
      EXPECT_EQ(std::string::npos, line.find('\n')) << "a line feed without CR";
      lines.push_back(line);
      at = end + 2;
    }
    return lines;
  }

  std::string Source, Output;
};

// Sets a comma-decimal numeric locale for its lifetime, when one is installed.
class TCommaLocale {
 public:
  TCommaLocale() {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    Saved = previous ? previous : "C";
    Set = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  }
  ~TCommaLocale() { std::setlocale(LC_NUMERIC, Saved.c_str()); }
  TCommaLocale(const TCommaLocale&) = delete;
  TCommaLocale& operator=(const TCommaLocale&) = delete;
  bool IsSet() const { return Set; }

 private:
  std::string Saved;
  bool Set = false;
};
