// Lines lexed on the pool's threads and applied in order against ParseBlock on one thread: the
// same lines, snapshots, commands, state, counters, logged codes and first error with its line
// and text; and whole reads of several chunks that fail or stop in a late chunk.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/options/options_record.h"
#include "document/seams/bar_services.h"
#include "link/worker/work_thread.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/gcode_programs.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/temp_home.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/gcode/lex_pool.h"
#include "toolpath/gcode/lexed_read.h"
#include "toolpath/model/toolpath.h"

namespace {

// A program of mostly good lines: moves, arcs, curves, plane, inch and incremental switches,
// spindle and coolant codes, unknown codes and comments; bad is a line put at a given place.
std::string MixedProgram(uint32_t seed, int lines, int badAt = -1, const std::string& bad = "") {
  TLcg rnd(seed);
  std::string p = "; header\n  ;indented\n\n(name)\n";
  for (int i = 0; i < lines; ++i) {
    if (i == badAt) {
      p += bad + "\n";
      continue;
    }
    const std::string x = Mm(rnd.Range(-50000, 50000)), y = Mm(rnd.Range(-50000, 50000));
    switch (rnd.Below(16)) {
      case 0: p += rnd.Below(2) ? "G70" : "G20"; break;
      case 1: p += rnd.Below(2) ? "G71 G90" : "G90 G21"; break;
      case 2: p += "G91"; break;
      case 3: p += "G2 X" + x + " Y" + y + " R" + Mm(rnd.Range(1000, 90000)); break;
      case 4: p += "G3 X" + x + " Y" + y + " I" + Mm(rnd.Range(-900, 900)) + " J5"; break;
      case 5: p += "G18 G2 X" + x + " Z1 R40\nG17"; break;
      case 6: p += "G5 X" + x + " Y" + y + " I1 J1 P2 Q2"; break;
      case 7: p += rnd.Below(2) ? "M3 S" + std::to_string(rnd.Range(0, 20000)) : "M5 M8"; break;
      case 8: p += "G12 M7 G1 X" + x; break;
      case 9: p += "(comment X1)"; break;
      case 10: p += "G4 P" + std::to_string(rnd.Range(0, 900)); break;
      case 11: p += "N" + std::to_string(i) + " G0 Z" + Mm(rnd.Range(-3000, 9000)) + "\r"; break;
      default: p += "G1 X" + x + " Y" + y + " F" + std::to_string(rnd.Range(60, 3000)); break;
    }
    p += "\n";
  }
  return p;
}

// The outcome of parsing a program into a toolpath of the test's own.
struct TOutcome {
  int Code = 0;
  int Lines = 0;
  std::string ErrLine, Log;
  bool WordsLineParsed = false;
  int SpindleCodes = 0;
  TGState State{};
  std::vector<TVecCmd> Cmds;
  std::vector<TGState> States;
};

class LexedChunks : public ::testing::Test {
 protected:
  void SetUp() override { XOptions.IsLogFile = 1; }

  // A toolpath with its arrays open, the program parsed into it by parse, what came of it.
  template <class Parse>
  TOutcome Run(const std::string& name, Parse parse) {
    TToolpath tp;
    for (int i = 0; i < 3; ++i) tp.Step[i] = gToolpath.Step[i];
    tp.FastPlungeZ = gToolpath.FastPlungeZ;
    EXPECT_TRUE(tp.Cmds.BeginWrite(Home.File(name + ".cmd")));
    EXPECT_TRUE(tp.States.BeginWrite(Home.File(name + ".st")));
    tp.PrepareCmdList(true);
    const std::string logPath = Home.File(name + ".log");
    EXPECT_TRUE(gWorkThread.OpenLogFile(logPath, false));
    SetGErrLine(nullptr);
    TOutcome out;
    out.State.Init();
    TVecCmd buffer{};
    out.Code = parse(tp, out.State, buffer);
    gWorkThread.FlushLog();
    gWorkThread.CloseLog();
    out.Log = ReadText(logPath);
    out.ErrLine = GetGErrLine();
    out.Lines = tp.LineCount;
    out.WordsLineParsed = tp.IsWordsLineParsed;
    out.SpindleCodes = tp.NSpindleCodes;
    EXPECT_TRUE(tp.Cmds.Close(false));
    EXPECT_TRUE(tp.States.Close(false));
    EXPECT_TRUE(tp.Cmds.OpenRead(Home.File(name + ".cmd"), TMapOpen::Read));
    EXPECT_TRUE(tp.States.OpenRead(Home.File(name + ".st"), TMapOpen::Read));
    for (int i = 0; i < tp.Cmds.Count(); ++i) out.Cmds.push_back(*tp.Cmds.GetItem(i));
    for (int i = 0; i < tp.States.Count(); ++i) out.States.push_back(*tp.States.GetItem(i));
    tp.Cmds.CloseDelete();
    tp.States.CloseDelete();
    return out;
  }

  // The program as one chunk ending the file, parsed line after line.
  TOutcome Serial(std::string text) {
    return Run("serial", [&](TToolpath& tp, TGState& state, TVecCmd& buffer) {
      tp.FileSize = static_cast<int64_t>(text.size());
      int carry = 0;
      return tp.ParseBlock(text.data(), static_cast<int>(text.size()), carry, state, 0,
                           tp.LineCount, &buffer, nullptr, nullptr);
    });
  }

  // The program as one chunk ending the file, lexed in slices on threads and applied; a slice
  // another thread took is lexed again by the reader when it is not lexed after stalled.
  TOutcome Lexed(const std::string& text, int threads,
                 std::chrono::microseconds stalled = TLexPool::kStalled) {
    return Run("lexed", [&](TToolpath& tp, TGState& state, TVecCmd& buffer) {
      TLexPool pool(threads, stalled);
      EXPECT_EQ(pool.IsStarted(), threads > 0);
      const TLexSetup setup = GetLexSetup();
      TLexChunk chunk;
      chunk.Text.assign(text.begin(), text.end());
      chunk.Length = chunk.LinesEnd = static_cast<int>(text.size());
      chunk.Inch = state.Inch;
      pool.Submit(chunk, setup);
      const int code = ApplyLexedChunk(tp, pool, chunk, state, buffer);
      pool.Finish(chunk);
      return code;
    });
  }

  static void ExpectSameOutcome(const TOutcome& b, const TOutcome& a) {
    EXPECT_EQ(b.Code, a.Code);
    EXPECT_EQ(b.Lines, a.Lines);
    EXPECT_EQ(b.ErrLine, a.ErrLine);
    EXPECT_EQ(b.Log, a.Log);
    EXPECT_EQ(b.WordsLineParsed, a.WordsLineParsed);
    EXPECT_EQ(b.SpindleCodes, a.SpindleCodes);
    EXPECT_EQ(std::memcmp(&b.State, &a.State, sizeof(TGState)), 0);
    ASSERT_EQ(b.Cmds.size(), a.Cmds.size());
    for (size_t i = 0; i < a.Cmds.size(); ++i)
      ASSERT_EQ(std::memcmp(&b.Cmds[i], &a.Cmds[i], sizeof(TVecCmd)), 0) << "command " << i;
    ASSERT_EQ(b.States.size(), a.States.size());
    for (size_t i = 0; i < a.States.size(); ++i)
      ASSERT_EQ(std::memcmp(&b.States[i], &a.States[i], sizeof(TGState)), 0) << "snapshot " << i;
  }

  void ExpectSame(const std::string& text) {
    const TOutcome a = Serial(text);
    for (int threads : {0, 1, 3}) {
      SCOPED_TRACE(threads);
      ExpectSameOutcome(Lexed(text, threads), a);
    }
    // The reader waits for no thread: every slice another one took and has not lexed yet is
    // lexed again, aside.
    SCOPED_TRACE("no waiting");
    ExpectSameOutcome(Lexed(text, 3, std::chrono::microseconds{0}), a);
  }

  TOptionsGuard Guard;
  TFakeMainFrame Frame;
  TTempHome Home;
};

// A file that gives fewer bytes than its size said (cut while it was read) stops the read with
// the read's error where its bytes run out: the lines of the chunks read before are applied,
// none after, whether the first chunk or a late one comes short.
TEST_F(LexedChunks, AFileShorterThanItsSizeStopsWhereItsBytesRunOut) {
  std::string text;
  for (int i = 0; text.size() < 3 * static_cast<size_t>(G_CHUNK_BYTES) + 1000; ++i)
    text += "G1 X" + Mm(i % 9000) + " Y" + Mm(i % 700) + "\n";
  const int allLines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  for (const size_t bytes : {size_t{5000}, text.size()}) {
    SCOPED_TRACE(bytes);
    const std::string path = Home.File("short.tap");
    ASSERT_TRUE(WriteText(path, text.substr(0, bytes)));
    std::vector<int64_t> left;
    const TOutcome out = Run("short", [&](TToolpath& tp, TGState& state, TVecCmd& buffer) {
      FILE* f = std::fopen(path.c_str(), "rb");
      EXPECT_NE(f, nullptr);
      TLexPool pool(2);
      int carry = 0;
      const int code = ReadLexedChunks(tp, f, static_cast<int64_t>(bytes) + 100, state, buffer,
                                       pool, carry, [&left](int64_t remaining) {
                                         left.push_back(remaining);
                                         return GERR_NONE;
                                       });
      std::fclose(f);
      return code;
    });
    EXPECT_EQ(out.Code, GERR_READ);
    if (bytes < static_cast<size_t>(G_CHUNK_BYTES)) {
      EXPECT_EQ(out.Lines, 0);
      EXPECT_TRUE(left.empty());
      continue;
    }
    // Three whole chunks were read and applied, with what was left after each; every line
    // those bytes finish is applied.
    ASSERT_EQ(left.size(), 3u);
    for (const int64_t l : left) EXPECT_GT(l, 0);
    const int64_t read = static_cast<int64_t>(bytes) + 100 - left.back();
    EXPECT_GT(read, 2 * static_cast<int64_t>(G_CHUNK_BYTES));
    const std::string applied = text.substr(0, static_cast<size_t>(read));
    EXPECT_EQ(out.Lines, static_cast<int>(std::count(applied.begin(), applied.end(), '\n')));
    EXPECT_LT(out.Lines, allLines);
  }
}

// The chunks read ahead go round their ring several times, the inch mode guessed for a chunk
// from lines applied chunks before it: the whole file as the parse line by line gives it.
TEST_F(LexedChunks, AFileOfManyChunksReadsAsOneChunk) {
  // Long comment lines between the moves make many chunks of few lines; the inch mode changes
  // every few hundred lines, mostly in another chunk than the one being applied.
  std::string text;
  const std::string pad = "(" + std::string(180, '-') + ")\n";
  for (int i = 0; text.size() < 5u * TLexPool::kChunks * G_CHUNK_BYTES / 2; ++i) {
    const std::string x = Mm(i % 9000), y = Mm(i % 700);
    switch (i % 700) {
      case 0: text += "G20\n"; break;
      case 350: text += "G21\n"; break;
      case 100: text += "G2 X" + x + " Y" + y + " R40\n"; break;
      default: text += "G1 X" + x + " Y" + y + " F" + std::to_string(60 + i % 900) + "\n"; break;
    }
    text += pad;
  }
  const std::string path = Home.File("long.tap");
  ASSERT_TRUE(WriteText(path, text));
  std::vector<int64_t> left;
  const TOutcome lexed = Run("ring", [&](TToolpath& tp, TGState& state, TVecCmd& buffer) {
    FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    TLexPool pool(2);
    int carry = 0;
    const int code = ReadLexedChunks(tp, f, static_cast<int64_t>(text.size()), state, buffer, pool,
                                     carry, [&left](int64_t remaining) {
                                       left.push_back(remaining);
                                       return GERR_NONE;
                                     });
    std::fclose(f);
    EXPECT_EQ(carry, 0);
    return code;
  });
  ASSERT_EQ(lexed.Code, GERR_NONE) << lexed.ErrLine;
  ASSERT_GT(left.size(), 2u * TLexPool::kChunks);
  EXPECT_EQ(left.back(), 0);
  ExpectSameOutcome(lexed, Serial(text));
}

TEST_F(LexedChunks, ProgramsApplyAsTheyParseLineByLine) {
  const struct {
    const char* Name;
    int BadAt;
    std::string Bad;
  } cases[] = {
      {"good", -1, ""},
      {"word error late", 2900, "G1 X1 Q"},
      {"unknown codes before an error", 2500, "G12 M7 G13 X1 X2"},
      {"format error early", 3, "G2 X1 Y1 R1 I1"},
      {"semicolon after words", 1700, "G1 X1 ; note"},
      {"long line", 2000, std::string(600, '1')},
      // Too long to be read at all: its unknown codes are not logged.
      {"long line with unknown codes", 2000, "G12 M7 X1 (" + std::string(600, 'c') + ")"},
      {"range error", 1200, "G1 X99999999"},
      {"zero inside a line", 100, std::string("G1 X1") + '\0'},
      {"last line", 2999, "G1 X"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    ExpectSame(MixedProgram(7, 3000, k.BadAt, k.Bad));
  }
  // The last line without its line feed, and the first line in inches.
  for (const char* inch : {"G70\n", "G20\n"}) ExpectSame(inch + MixedProgram(8, 2000) + "G1 X3");
}

// Lines the reader applies the short way, each among lines that are not, and their near misses
// that take the whole rules or fail: the same outcome as the parse line by line, in every plane,
// inch mode and state of the spindle and coolant the lines before left.
TEST_F(LexedChunks, PlainLinesApplyAsTheWholeRulesDo) {
  const std::string plain =
      "G1 X1 Y2 Z3 F900\nX4\nG0 Z-1\nY5 F60\nF300\nN7 (no length)\nN8\nG1\n"
      "G2 X3 Y1 I1 J-1\nX5 Y2 I2\nG3 X1 Y1 J3\nG1 X2\nG0 X1 Y1 (note)\n";
  const struct {
    const char* Name;
    std::string Before, Miss;
  } cases[] = {
      {"start", "", ""},
      {"ends before any motion", "X5 Y5\nZ1 F100\nG2 X1 Y1 I1\n", ""},
      {"spindle and coolant", "M3 S900\nM8\n", "M5\nM9\n"},
      {"inch", "G70\n", "G71\nG20\n"},
      {"plane 18", "G18\n", "G2 X2 Z1 I1 K1\nG2 X3 Z2 J1\nG3 X1 Y1 Z1 I1\n"},
      {"plane 19", "G19\n", "G2 Y2 Z1 J1 K1\nG3 Y1 Z1 I1\nG3 X1 Y1 J1\n"},
      {"incremental", "G91\n", "G90\nG91 X1\n"},
      {"radius arc", "G2 X9 Y9 R20\n", "G3 X1 Y1 R5\n"},
      {"curve and home", "G5 X1 Y1 I1 J1 P2 Q2\n", "G74\nG5 X3 Y3 P1 Q1\n"},
      {"arc without end", "", "G2 I1 J1\n"},
      {"offsets on a straight move", "", "G1 X1 I1\n"},
      {"radius with offsets", "", "G2 X1 Y1 R1 I1\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    ExpectSame(k.Before + plain + k.Miss + plain + k.Miss + plain);
  }
}

// Reads of files of several chunks against what the same program's error should say.
class LexedReads : public ::testing::Test, public IBarServices {
 protected:
  void TearDown() override {
    gToolpath.Reset(true, false);
    SetGErrLine(nullptr);
  }
  void ShowWorkTime(int64_t) override {}
  void SetWorkTimeLabel(const std::string&) override {}
  void ShowDonePercent(int percent) override { Percents.push_back(percent); }

  int Read(const std::string& text, bool fails) {
    const std::string path = Home.File("t.tap");
    EXPECT_TRUE(WriteText(path, text));
    if (fails) Ui.Answer(IDOK);
    return gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
  }
  std::string Message() const { return Ui.Shown().empty() ? "" : Ui.Shown().back().Text; }

  TOptionsGuard Guard;
  TTempHome Home;
  TScriptedUi Ui;
  TInstalledSeam<IBarServices> Bars{gBarServices, this};
  std::vector<int> Percents;
};

TEST_F(LexedReads, AnErrorInALateChunkNamesItsLine) {
  const int lines = 90000;
  const struct {
    const char* Name;
    std::string Bad;
    int Code;
    std::string Quote;  // the message's end
  } cases[] = {
      {"word", "G1 X1 Q (note)", GERR_NUMBER, "\n'G1 X1 Q (note)'"},
      {"semicolon", "G1 X1 ;", GERR_FORMAT, "Code 7: Wrong string format"},
      {"long line", std::string(700, '2'), GERR_LONG_LINE, "Code 3: Text line is too long"},
      {"motion", "G2 X1 Y1 R1 I1", GERR_FORMAT, "\n'G2 X1 Y1 R1 I1'"},
  };
  for (const auto& k : cases) {
    for (int at : {71000, lines - 1}) {
      SCOPED_TRACE(std::string(k.Name) + " at " + std::to_string(at));
      std::string text;
      for (int i = 0; i < lines; ++i)
        text += i == at ? k.Bad + "\n" : "G1 X" + Mm(i % 9000) + " Y" + Mm(i % 700) + "\n";
      ASSERT_GT(text.size(), 2u * G_CHUNK_BYTES);
      ASSERT_EQ(Read(text, true), k.Code);
      const std::string message = Message();
      EXPECT_EQ(message.rfind("Toolpath file error in line " + std::to_string(at + 1) + "\n", 0),
                0u)
          << message;
      EXPECT_EQ(message.substr(message.size() - k.Quote.size()), k.Quote) << message;
      EXPECT_EQ(gToolpath.CmdCount(), 0);
    }
  }
}

TEST_F(LexedReads, TheEndsOfAFileOfSeveralChunks) {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += "G1 X" + Mm(i % 9000) + " Y" + Mm(i % 700) + "\n";
  // A zero byte at the end leaves the last line unfinished.
  ASSERT_EQ(Read(text + "G1 X5" + '\0', true), GERR_EOF);
  EXPECT_EQ(Message().rfind("Toolpath file error in line 50001\n", 0), 0u) << Message();
  // A last line longer than a line may be, without its line feed.
  ASSERT_EQ(Read(text + std::string(G_CHUNK_BYTES / 2, '3'), true), GERR_LONG_LINE);
  EXPECT_EQ(Message().rfind("Toolpath file error in line 50001\n", 0), 0u) << Message();
  // The last line without a line feed is a line.
  ASSERT_EQ(Read(text + "G1 X5 Y5", false), 0);
  EXPECT_EQ(gToolpath.LineCount, 50001);
  // A line across a chunk boundary longer than a line may be.
  std::string crossing = text.substr(0, G_CHUNK_BYTES - 100);
  crossing = crossing.substr(0, crossing.rfind('\n') + 1);
  const int before = static_cast<int>(std::count(crossing.begin(), crossing.end(), '\n'));
  crossing += std::string(300, ' ') + "(" + std::string(300, 'c') + ")\n" + text;
  ASSERT_EQ(Read(crossing, true), GERR_LONG_LINE);
  EXPECT_EQ(Message().rfind("Toolpath file error in line " + std::to_string(before + 1) + "\n", 0),
            0u)
      << Message();
}

TEST_F(LexedReads, UnknownCodesAreLoggedInFileOrderUpToTheError) {
  TFakeMainFrame frame;
  TTempFolder folder;
  ASSERT_TRUE(gWorkThread.OpenLogFile(folder.File("wlog.kwv"), false));
  XOptions.IsLogFile = 1;
  // The units of other systems are understood, not logged.
  std::string text = "G20 G21\n";
  for (int i = 0; i < 60000; ++i) {
    if (i % 9000 == 5)
      text += "G" + std::to_string(30 + i / 9000) + " M" + std::to_string(i / 9000 + 10) + "\n";
    else if (i == 50000)
      text += "G40 G1 X1 X2\n";
    else
      text += "G1 X" + Mm(i % 9000) + "\n";
  }
  ASSERT_EQ(Read(text, true), GERR_FORMAT);
  gWorkThread.FlushLog();
  gWorkThread.CloseLog();
  std::string expected;
  for (int k = 0; k < 6; ++k)
    expected += "Unknown G-code: G" + std::to_string(30 + k) + "\nUnknown G-code: M" +
                std::to_string(10 + k) + "\n";
  expected += "Unknown G-code: G40\n";
  const std::string log = ReadText(folder.File("wlog.kwv"));
  EXPECT_EQ(log.substr(log.size() - std::min(log.size(), expected.size())), expected) << log;
  EXPECT_EQ(log.find("G36"), std::string::npos);
  EXPECT_EQ(log.find("G-code: G20"), std::string::npos);
  EXPECT_EQ(log.find("G-code: G21"), std::string::npos);
}

TEST_F(LexedReads, EscInALateChunkStopsTheRead) {
  std::string text;
  for (int i = 0; i < 140000; ++i) text += "G1 X" + Mm(i % 9000) + " Y" + Mm(i % 700) + "\n";
  ASSERT_GT(text.size(), 4u * G_CHUNK_BYTES);
  Ui.PressEscapeAtPoll(4);
  ASSERT_EQ(Read(text, true), GERR_BREAK);
  EXPECT_NE(Message().find("Code 12: User break"), std::string::npos) << Message();
  // One percent for each chunk read before Esc, then the cleared field.
  ASSERT_GE(Percents.size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_GT(Percents[i], Percents[i - 1]);
  EXPECT_LT(Percents[3], 100);
  EXPECT_EQ(gToolpath.CmdCount(), 0);
}

}  // namespace
