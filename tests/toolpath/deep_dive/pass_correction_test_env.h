#pragma once
// The line-pass correction's tests: a relief raster opened and checked, its dive list replaced
// by line dives on the commands the test picks, and the source's lines to compare with.

#include <functional>
#include <string>
#include <vector>

#include "support/relief_raster.h"
#include "toolpath/deep_dive/dive_records.h"
#include "toolpath/deep_dive/fix_line_test_env.h"

class TPassCorrectionTest : public TDiveWriterTest {
 protected:
  // The raster opened and checked; its program's lines kept.
  void OpenRaster(const TReliefRaster& r) {
    Raster = r;
    const std::string text = ReliefRasterText(r);
    OpenProgram(text);
    Check();
    SourceLines.clear();
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      SourceLines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
  }
  // The dive list made of a line dive on every command the test picks (by command and its
  // line), 1.6 mm deep.
  void SetLineDives(const std::function<bool(const TVecCmd& cmd, int line)>& pick) {
    ASSERT_EQ(1, gDeepDive.Dives.BeginWrite(gDeepDive.DiveFileName));
    int count = 0;
    for (int i = 0; i < gToolpath.CmdCount(); ++i) {
      const TVecCmd c = *gToolpath.GetCmd(i);
      if (c.IsSpecial() || !pick(c, c.LineIndex())) continue;
      gDeepDive.Dives.Append(TDivePoint{static_cast<uint32_t>(i) | DIVE_LINE_BIT, -25600});
      ++count;
    }
    ASSERT_EQ(1, gDeepDive.Dives.Close(false));
    ASSERT_GT(count, 0);
    ASSERT_EQ(1, gDeepDive.Dives.OpenRead(gDeepDive.DiveFileName, TMapOpen::Read));
  }
  // Dives on every command of the lines first .. last.
  void SetLineDives(int first, int last) {
    SetLineDives([=](const TVecCmd&, int line) { return line >= first && line <= last; });
  }
  // The lines of the output that carry the comment text.
  std::vector<size_t> LinesWith(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<size_t> at;
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) at.push_back(i);
    return at;
  }

  TReliefRaster Raster;
  std::vector<std::string> SourceLines;
};
