// Users check corrected programs with other G-code readers: the interpreter rs274 (when it is
// installed) reads every line of both writers' "_exm" programs once the comment tails of this
// program's dialect ("% zbreak", "% zpass ...") are cut, and finds the moves this program's
// reader finds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "toolpath/deep_dive/fix_line_passes.h"
#include "toolpath/deep_dive/pass_correction.h"
#include "toolpath/deep_dive/pass_correction_test_env.h"

namespace {

// The interpreter's path, empty when it is not installed.
std::string FindRs274() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string file = dir + "/rs274";
    if (!dir.empty() && access(file.c_str(), X_OK) == 0) return file;
  }
  return {};
}

using TRsPoint = std::array<int64_t, 3>;  // micrometres

class Rs274Reads : public TPassCorrectionTest {
 protected:
  void SetUp() override {
    Rs274 = FindRs274();
    if (Rs274.empty()) GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    TPassCorrectionTest::SetUp();
  }

  // The end point of every motion line of the loaded toolpath, as this program reads it.
  static std::vector<TRsPoint> ReaderMoves() {
    std::vector<TRsPoint> moves;
    for (int line = 0; line < gToolpath.LineCount; ++line) {
      gToolpath.FetchLineBlock(line);
      const TLineBlock& block = gToolpath.LineCache[0];
      const int motion = block.Words[static_cast<size_t>(line - block.Snapshot.Line)].W[GW_MOTION];
      if (motion != 0 && motion != 1) continue;
      TGState state;
      EXPECT_EQ(1, gToolpath.GetLineState(line, state, true));
      moves.push_back({state.Pos[0], state.Pos[1], state.Pos[2]});
    }
    return moves;
  }

  // Runs the interpreter on the output with its comment tails cut; the end points of its
  // straight moves. Fails the test when it stops at a line.
  std::vector<TRsPoint> InterpreterMoves() {
    std::ifstream in(Output, std::ios::binary);
    std::ofstream ngc(HomeFile("cut.ngc"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      const size_t comment = line.find('%');
      if (comment != std::string::npos) {
        line.erase(comment);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        line += '\r';
      }
      ngc << line << '\n';
    }
    ngc.close();
    std::ofstream(HomeFile("tool.tbl")) << "T1 P1 D3.0 Z0 ;one tool\n";
    const std::string command = Rs274 + " -t '" + HomeFile("tool.tbl") + "' -g '" +
                                HomeFile("cut.ngc") + "' '" + HomeFile("canon.txt") + "' > '" +
                                HomeFile("rs274.log") + "' 2>&1";
    EXPECT_EQ(0, std::system(command.c_str())) << ReadText(HomeFile("rs274.log"));
    std::vector<TRsPoint> moves;
    std::ifstream canon(HomeFile("canon.txt"));
    while (std::getline(canon, line)) {
      size_t at = line.find("STRAIGHT_FEED(");
      if (at == std::string::npos) at = line.find("STRAIGHT_TRAVERSE(");
      if (at == std::string::npos) continue;
      const char* p = line.c_str() + line.find('(', at) + 1;
      const char* end = line.c_str() + line.size();
      TRsPoint point{};
      for (int64_t& v : point) {
        double mm = 0;
        const auto r = std::from_chars(p, end, mm);
        EXPECT_EQ(std::errc(), r.ec) << line;
        v = std::llround(mm * 1000);
        p = r.ptr + 2;  // ", "
      }
      moves.push_back(point);
    }
    return moves;
  }

  std::string Rs274;
};

TEST_F(Rs274Reads, TheSingleLineFix) {
  // A raster with a row cut in two pieces, so that the fix writes a Z break.
  OpenProgram(SplitRowProgram());
  Check();
  ASSERT_EQ(1, FixSingleLines(gDeepDive, gToolpath, nullptr));
  ASSERT_FALSE(LinesWith(CrLfLines(Output), "zbreak").empty());
  const std::vector<TRsPoint> reader = ReaderMoves();
  ASSERT_GT(reader.size(), 100u);
  EXPECT_EQ(reader, InterpreterMoves());
}

TEST_F(Rs274Reads, TheLinePassCorrection) {
  XOptions.ZLimFSlow = 300;
  TReliefRaster r;
  r.DipLine = 20;
  r.DipFrom = 4000;
  r.DipTo = 9000;
  r.DipZ = -2500;
  OpenRaster(r);
  SetLineDives([&](const TVecCmd& cmd, int) { return cmd.Z == r.DipZ; });
  ASSERT_EQ(1, CorrectLinePasses(gDeepDive, gToolpath, true, true, nullptr));
  ASSERT_FALSE(LinesWith(CrLfLines(Output), "zpass begin").empty());
  const std::vector<TRsPoint> reader = ReaderMoves();
  ASSERT_GT(reader.size(), 100u);
  EXPECT_EQ(reader, InterpreterMoves());
}

}  // namespace
