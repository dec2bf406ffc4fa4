// G-code files damaged in every way a disk, a transfer or another program can damage them:
// bytes changed, dropped, doubled or inserted, lines cut, glued or stretched past the limit,
// files cut short at any byte. Each copy goes through the reader, which must either load it
// whole or refuse it with its message and a reader's code, keeping nothing of it. The
// mutations are drawn from a fixed seed, so every run reads the same files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/frame/ui_services.h"
#include "support/gcode_programs.h"
#include "support/options_guard.h"
#include "support/temp_home.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"

namespace {

// Programs of what the reader meets: CR LF and LF, comments of each kind, N numbers, glued
// words, all motions, planes, units and distance modes, M words and dwells.
const char* const kSamples[] = {
    "%\r\n(a milling program)\r\nG90 G71 G17\r\nM3 S12000\r\nG0 X0 Y0 Z5\r\nG1 Z-1 F300\r\n"
    "G1 X10 Y5 F600\r\nG2 X20 Y5 I5 J0\r\nG3 X10 Y5 R5\r\nG0 Z5\r\nG74\r\nM5\r\nM30\r\n%\r\n",
    "; header of another program\n: more header\nN10G0X1.5Y-2.25Z3\nN20 G1\tX4 Y4 F1200 (cut)\n"
    "N30 G91 G1 X1 Y1\nN40 G2 X2 Y0 I1 J0\nN50 G90\nN60 G70 G1 X1 Y1\nN70 G71\nN80 M8\n"
    "N90 G4 P500\nN100 G4 X1.5\nN110 M9\nN120 M2\n",
    "G18 G2 X10 Z0 I5 K0\nG19 G3 Y10 Z0 R5\nG17\nG5 X10 Y10 I2 J0 P-2 Q0\nG5 X20 Y0 P1 Q1\n"
    "M4 S500\nG0 X-10 Y-10 Z20\nG1 Z-2\nG1 X400 Y-300\nG2 X400 Y-300 I10 J0\nM1\nM0\n",
    "G1 X0.0001\n\n\n(only a note)\nG1 X1 (Y2\nG0 G90 X5 Y5\nS100 M3\no100\nG12\nM6\nG1 X6",
};

// What the damage inserts: the characters the reader treats specially, and words that push
// numbers, codes and combinations to their limits.
const std::string kInserts[] = {
    "\n", "\r", "\r\n", std::string(1, '\0'), ";", "(", ")", "%", ":", " ", "\t",
    "G", "M", "X", "-", ".", "+", "9", "g1", "G2 X1 Y1 R0.0001", "G3 X0 Y0 I0 J0",
    "G1 X99999999999", "F0", "F-1", "S99999", "S100000", "G999", "M99", "G4 P-500", "G4 X1e9",
    "X1e308", "Z-2147483.648", "I1e-9", "N-1", "G5 X1 Y1 P1 Q1", "G18", "G19", "G91", "G70",
    "G74", "M30", "R-1000000",
};

std::string Mutate(const std::string& base, TLcg& rnd) {
  std::string s = base;
  const int edits = 1 + static_cast<int>(rnd.Below(4));
  for (int e = 0; e < edits; ++e) {
    const size_t at = rnd.Below(s.size() + 1);
    switch (rnd.Below(7)) {
      case 0:  // a byte changed to any value
        if (at < s.size()) s[at] = static_cast<char>(rnd.Next());
        break;
      case 1:  // a run of bytes dropped
        if (at < s.size()) s.erase(at, 1 + rnd.Below(12));
        break;
      case 2:  // a run of bytes doubled
        if (at < s.size()) s.insert(at, s.substr(at, 1 + rnd.Below(20)));
        break;
      case 3:  // a special character or a word at the limits
        s.insert(at, kInserts[rnd.Below(std::size(kInserts))]);
        break;
      case 4:  // a line stretched to around the length limit
        s.insert(at, std::string(505 + rnd.Below(12), static_cast<char>('0' + rnd.Below(10))));
        break;
      case 5:  // lines glued together
        for (size_t i = at; i < s.size(); ++i) {
          if (s[i] == '\n') {
            s.erase(i, 1);
            break;
          }
        }
        break;
      default:  // cut short
        s.resize(at);
        break;
    }
  }
  return s;
}

// Records the reader's messages and answers them as the operator would.
class TMessageLog final : public IUiServices {
 public:
  TMessageLog() { SetUiServices(this); }
  ~TMessageLog() override { SetUiServices(nullptr); }
  int MessageBox(const std::string& text, const std::string&, unsigned) override {
    Texts.push_back(text);
    return IDOK;
  }
  bool FileDialog(TFileDialogRequest&) override { return false; }
  void SetStatusText(const std::string&) override {}
  void SetProgress(int) override {}
  bool PollEscape() override { return false; }
  std::vector<std::string> Texts;
};

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class TpReadMutation : public ::testing::Test {
 protected:
  void TearDown() override {
    gToolpath.Reset(true, false);
    SetGErrLine(nullptr);
  }

  // Reads the text as a file; checks that it loaded whole or left nothing behind.
  void ReadChecked(const std::string& text, const std::string& what) {
    const std::string path = Home.File("m.tap");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    Log.Texts.clear();
    SetGErrLine(nullptr);
    const int code = gToolpath.Read(std::fopen(path.c_str(), "rb"), path, false, false, 0, -1);
    TToolpath& t = gToolpath;
    if (code != GERR_NONE) {
      ++Refused;
      ASSERT_GE(code, GERR_OPEN) << what;
      ASSERT_LE(code, GERR_RANGE) << what;
      ASSERT_EQ(Log.Texts.size(), 1u) << what;
      EXPECT_NE(Log.Texts[0].find("Code " + std::to_string(code) + ":"), std::string::npos)
          << what << Log.Texts[0];
      EXPECT_EQ(t.CmdCount(), 0) << what;
      EXPECT_EQ(t.GetSnapshotCount(), 0) << what;
      EXPECT_EQ(t.LineCount, 0) << what;
      EXPECT_FALSE(t.File) << what;
      EXPECT_FALSE(Exists(t.CmdFileName()) || Exists(t.StateFileName())) << what;
      return;
    }
    ++Loaded;
    ASSERT_TRUE(Log.Texts.empty()) << what;
    ASSERT_GE(t.CmdCount(), t.LineCount + 1) << what;
    const TVecCmd* end = t.GetCmd(t.CmdCount() - 1);
    ASSERT_TRUE(end && end->IsSpecial() && end->Code() == VCMD_LINE) << what;
    // Every line owns a command, in order.
    int line = 0;
    for (int i = 0; i < t.CmdCount(); ++i) {
      const int l = static_cast<int>(t.GetCmd(i)->Line & VEC_LINE_MASK);
      ASSERT_GE(l, line) << what;
      ASSERT_LE(l, line + 1) << what;
      line = l;
      if (!t.GetCmd(i)->IsSpecial()) {
        ASSERT_LE(std::abs(t.GetCmd(i)->Dx), VEC_MAX_DELTA) << what;
        ASSERT_LE(std::abs(t.GetCmd(i)->Dy), VEC_MAX_DELTA) << what;
        ASSERT_LE(std::abs(t.GetCmd(i)->Dz), VEC_MAX_DELTA) << what;
      }
    }
    EXPECT_EQ(line, t.LineCount - 1) << what;
    // The listing parses every block again.
    TLineBlock block;
    for (int k = 0; k + 1 < t.GetSnapshotCount(); ++k) ASSERT_EQ(t.FetchBlock(k, block), 1) << what;
    TGState state;
    EXPECT_EQ(t.GetLineState(t.LineCount - 1, state, true), 1) << what;
  }

  TOptionsGuard Options;
  TTempHome Home;
  TMessageLog Log;
  int Loaded = 0, Refused = 0;
};

TEST_F(TpReadMutation, DamagedCopiesLoadWholeOrLeaveNothing) {
  TLcg rnd(20261215);
  for (const char* sample : kSamples) {
    const std::string base = sample;
    ReadChecked(base, "sample");
    for (int i = 0; i < 200; ++i) {
      const std::string text = Mutate(base, rnd);
      ReadChecked(text, "mutant:\n" + text);
      if (HasFatalFailure()) return;
    }
  }
  // Both ways out are taken, so the checks of each ran.
  EXPECT_GT(Loaded, 100);
  EXPECT_GT(Refused, 100);
}

TEST_F(TpReadMutation, FilesCutShortAtEveryByte) {
  for (const char* sample : kSamples) {
    const std::string base = sample;
    for (size_t n = 0; n <= base.size(); ++n) {
      ReadChecked(base.substr(0, n), "cut at " + std::to_string(n) + " of:\n" + base);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
