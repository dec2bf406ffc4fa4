#pragma once
// What the tests of the corrected relief programs share: a milling document in a temporary
// home opened on a program the test writes, the check run on it, and the lines of the "_exm"
// program the writers leave beside it.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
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

// Micrometres as millimetres with three decimals after the letter.
inline void SplitRowMm(std::string& s, char letter, int32_t mkm) {
  char buf[32];
  const int32_t magnitude = mkm < 0 ? -mkm : mkm;
  std::snprintf(buf, sizeof buf, "%c%s%d.%03d", letter, mkm < 0 ? "-" : "", magnitude / 1000,
                magnitude % 1000);
  s += buf;
}

// A zig-zag raster of 130 rows, 20 mm wide at Z -0.5 mm, whose row 1 is cut in two pieces:
// from 20 mm back to 10 mm, then, after a lift and a rapid move, from 8 mm back to 0. The fix
// cuts the left piece after row 0 and holds row 2 back for the right piece, whose link to row
// 2 crosses 10 mm of cut material that the source left by its lift: a Z break.
inline std::string SplitRowProgram() {
  std::string s = "G21\nG90\nM3 S12000\nG0 Z5\nG0 X0 Y0\nG1 Z-0.5 F300\n";
  bool feed = false;
  auto cut = [&](int32_t from, int32_t to) {
    const int step = to > from ? 500 : -500;
    for (int32_t x = from + step; x != to + step; x += step) {
      s += "G1 ";
      SplitRowMm(s, 'X', x);
      s += " Z-0.5";
      if (!feed) s += " F1500";
      feed = true;
      s += '\n';
    }
  };
  auto stepY = [&](int32_t x, int32_t y) {
    s += "G1 ";
    SplitRowMm(s, 'X', x);
    s += ' ';
    SplitRowMm(s, 'Y', y);
    s += " Z-0.5\n";
  };
  cut(0, 20000);
  stepY(20000, 1000);
  cut(20000, 10000);
  s += "G0 Z5\nG0 X8 Y1\nG1 Z-0.5 F300\n";
  feed = false;
  cut(8000, 0);
  for (int row = 2; row < 130; ++row) {
    const bool up = row % 2 == 0;
    stepY(up ? 0 : 20000, row * 1000);
    cut(up ? 0 : 20000, up ? 20000 : 0);
  }
  s += "G0 Z5\nM5\nM30\n";
  return s;
}
