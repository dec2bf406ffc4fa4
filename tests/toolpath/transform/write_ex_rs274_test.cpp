// Users check a turned program with another G-code reader: the interpreter rs274 (when it is
// installed) reads the source and the program turned by 90 degrees, and the straight moves it
// finds in the turned one are the source's turned, also when the program was written under a
// comma-decimal locale.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "toolpath/model/tp_read_fixture.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"

namespace {

// The interpreter's path, empty when it is not installed.
std::string FindInterpreter() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string file = dir + "/rs274";
    if (!dir.empty() && access(file.c_str(), X_OK) == 0) return file;
  }
  return {};
}

using TMove = std::array<int64_t, 3>;  // micrometres

class WriteExRs274 : public TTpReadTest {
 protected:
  void SetUp() override {
    Interpreter = FindInterpreter();
    if (Interpreter.empty()) GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    TTpReadTest::SetUp();
  }

  // The end points of the interpreter's straight moves in the program.
  std::vector<TMove> Moves(const std::string& program) {
    const std::string canon = Home.File("canon.txt"), log = Home.File("rs274.log");
    std::ofstream(Home.File("tool.tbl")) << "T1 P1 D3.0 Z0 ;one tool\n";
    const std::string command = Interpreter + " -t '" + Home.File("tool.tbl") + "' -g '" +
                                program + "' '" + canon + "' > '" + log + "' 2>&1";
    EXPECT_EQ(0, std::system(command.c_str())) << ReadText(log);
    std::vector<TMove> moves;
    std::ifstream in(canon);
    std::string line;
    while (std::getline(in, line)) {
      size_t at = line.find("STRAIGHT_FEED(");
      if (at == std::string::npos) at = line.find("STRAIGHT_TRAVERSE(");
      if (at == std::string::npos) continue;
      const char* p = line.c_str() + line.find('(', at) + 1;
      const char* end = line.c_str() + line.size();
      TMove move{};
      for (int64_t& v : move) {
        double mm = 0;
        const auto r = std::from_chars(p, end, mm);
        EXPECT_EQ(std::errc(), r.ec) << line;
        v = std::llround(mm * 1000);
        p = r.ptr + 2;  // ", "
      }
      moves.push_back(move);
    }
    return moves;
  }

  // Writes the loaded program turned by 90 degrees into the file, under the numeric locale
  // (the present one when none is named); false when that locale is not installed.
  static bool Turn(const std::string& out, const char* locale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    if (locale && !std::setlocale(LC_NUMERIC, locale)) return false;
    const int res = gToolpath.WriteEx(TRANSFORM_ROTATE, out, 0, 0, TGStartInfo{}, 90, 0, nullptr);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(1, res);
    return true;
  }

  std::string Interpreter;
};

TEST_F(WriteExRs274, TheTurnedMovesAreTheSourcesTurned) {
  const std::string program =
      "G21 G90\nG0 Z5\nG0 X2 Y1\nG1 Z-1 F300\nG1 X10.5 Y5 (X99)\nG1 X20\nG1 Y15.25\n"
      "G91\nG1 X-3 Y2\nG1 Y-4\nG90\nG0 Z5\nG0 X0 Y0\nM30\n";
  ASSERT_EQ(0, Read(program));
  const std::vector<TMove> source = Moves(Home.File("p.tap"));
  ASSERT_GT(source.size(), 8u);
  for (const char* locale : {static_cast<const char*>(nullptr), "ru_RU.UTF-8"}) {
    const std::string out = Home.File("p_ex.tap");
    if (!Turn(out, locale)) GTEST_SKIP() << "no comma-decimal locale installed";
    const std::vector<TMove> turned = Moves(out);
    ASSERT_EQ(source.size(), turned.size()) << (locale ? locale : "C");
    for (size_t i = 0; i < source.size(); ++i) {
      EXPECT_LE(std::llabs(turned[i][0] + source[i][1]), 1) << i;
      EXPECT_LE(std::llabs(turned[i][1] - source[i][0]), 1) << i;
      EXPECT_EQ(turned[i][2], source[i][2]) << i;
    }
  }
}

}  // namespace
