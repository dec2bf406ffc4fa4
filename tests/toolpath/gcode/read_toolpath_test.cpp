/*
 * Writes G-code programs to a temporary file, reads them into the global gToolpath, and checks the
 * resulting commands, snapshots, messages and working files. Text goes through Read and ReadPath
 * to OpenGCodeSource and then gToolpath.Read, and the tests look at the toolpath afterwards. The
 * fixture stands in for the bar services to record the progress, while a scripted user interface
 * answers error boxes and presses Escape. An answer or key press has to be set up before the read,
 * because the read uses it before it returns. gToolpath outlives a test, so the fixture resets it
 * at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/files/file_info.h"
#include "document/seams/bar_services.h"
#include "document/seams/null/window/null_view_services.h"
#include "document/vectors/layer_gcode.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/installed_seam.h"
#include "support/options_guard.h"
#include "support/scripted_ui.h"
#include "support/temp_home.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/gcode/gcode_source.h"
#include "toolpath/gcode/lex_pool.h"
#include "toolpath/model/toolpath.h"

namespace {


// The fixture is itself the installed IBarServices, so the percents a read reports land in
// Percents. Members are destroyed in reverse order: the seam is gone before Ui and Home.
class TpRead : public ::testing::Test, public IBarServices {
 protected:
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the reset happens while the temporary
    // home and the installed services still exist.
    gToolpath.Reset(true, false);
    SetGErrLine(nullptr);
  }
  void ShowWorkTime(int64_t) override {}
  void SetWorkTimeLabel(const std::string&) override {}
  void ShowDonePercent(int percent) override { Percents.push_back(percent); }

  // Reads the text as the file "t.tap"; a failing read answers its error box.
  int Read(const std::string& text, bool fails = false) {
    const std::string path = Home.File("t.tap");
    // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
    // answers a value.
    EXPECT_TRUE(WriteText(path, text));
    return ReadPath(path, fails);
  }
  int ReadPath(const std::string& path, bool fails) {
    // The answer is queued first because the box opens inside Read. The flag only scripts the box;
    // the caller still has to compare the returned code.
    if (fails) Ui.Answer(IDOK);
    return gToolpath.Read(OpenGCodeSource(path), path, false, false, 0, -1);
  }
  // The text of the latest message only. With none shown it is empty, so a comparison fails
  // instead of back() being called on an empty list.
  std::string Message() const { return Ui.Shown().empty() ? "" : Ui.Shown().back().Text; }
  std::vector<TVecCmd> Commands() {
    std::vector<TVecCmd> out;
    // Commands are copied, so that they can still be compared after another read has replaced the
    // list.
    for (int i = 0; i < gToolpath.CmdCount(); ++i) out.push_back(*gToolpath.GetCmd(i));
    return out;
  }
  bool NoWorkingFiles() const {
    // Both files have to be gone; one left behind is enough to answer false.
    return !FileExists(gToolpath.StateFileName()) && !FileExists(gToolpath.CmdFileName());
  }

  TTempHome Home;
  TScriptedUi Ui;
  TInstalledSeam<IBarServices> Bars{gBarServices, this};
  std::vector<int> Percents;
};

// The wait cursor's turns, each with the number of messages shown before it.
class TWaitNotes final : public TNullViewServices {
 public:
  explicit TWaitNotes(const TScriptedUi& ui) : Ui(ui) {}
  void SetWaitCursor(bool on) override {
    // The message count at each turn gives the order of events: "end after 0", followed by one
    // shown message, proves that the cursor was restored before the box opened.
    Notes.push_back((on ? "wait after " : "end after ") + std::to_string(Ui.Shown().size()));
  }
  std::vector<std::string> Notes;

 private:
  const TScriptedUi& Ui;
  // Declared last, so Notes and Ui are ready before calls can arrive, and the seam is removed
  // before they are destroyed.
  TInstalledSeam<IViewServices> Installed{gViewServices, this};
};

std::string Repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// A line of exactly n characters that parses (a move and a comment to fill it).
std::string LineOf(int n) { return "G1 X1 (" + Repeat('c', n - 7); }

// The cases come in pairs around each limit. A CR counts towards the length: 511 characters and LF
// pass, 510 with CR LF pass, but 511 with CR LF fail. A zero byte is a wrong end of file when it
// is the last byte, but a wrong command inside a line. A line starting with ';' passes until the
// first line with words; after that only a ';' inside a comment does.
TEST_F(TpRead, LimitsAndEndsOfLinesAndFiles) {
  const struct {
    std::string Name, Text;
    int Code, Lines;  // lines read, or the 1-based line of the error
  } cases[] = {
      {"511 and LF", LineOf(511) + "\n", 0, 1},
      {"512 and LF", LineOf(512) + "\n", GERR_LONG_LINE, 1},
      {"510 and CR LF", LineOf(510) + "\r\n", 0, 1},
      {"511 and CR LF", LineOf(511) + "\r\n", GERR_LONG_LINE, 1},
      {"second line too long", "G1 X1\n" + LineOf(600) + "\n", GERR_LONG_LINE, 2},
      {"long last line without LF", "G1 X1\n" + LineOf(600), GERR_LONG_LINE, 2},
      {"last line without LF", "G1 X1\nG1 X2", 0, 2},
      {"last line CR without LF", "G1 X1\r\nG1 X2\r", 0, 2},
      {"empty file", "", GERR_EOF, 1},
      {"zero byte at the end", std::string("G1 X1\n") + '\0', GERR_EOF, 2},
      {"zero byte ending a line", std::string("G1 X1\nG1 X2") + '\0', GERR_EOF, 2},
      {"zero byte inside a line", std::string("G1 X1") + '\0' + "\nG1 X2\n", GERR_COMMAND, 1},
      {"binary bytes", "\x01\x02\xfe\xff\n", GERR_COMMAND, 1},
      {"binary in a comment", "(\x01\x02\xfe\xff)\nG1 X1\n", 0, 2},
      {"only empty lines", "\n\n\r\n", 0, 3},
      {"comments of every kind", "%\n(head)\n:1\n; note\nG1 X1 (Y2\nG1 X2 %x\n%\n", 0, 7},
      {"semicolon after words", "; head\nG1 X1\nG1 X2 ; note\n", GERR_FORMAT, 3},
      {"semicolon inside a comment", "G1 X1\nG1 X2 (a;b)\n", 0, 2},
      {"blanks are no words", " ; head\n\t\n; more\nG1 X1\n", 0, 4},
      {"lower case", "G1 X1\ng1 X2\n", GERR_COMMAND, 2},
      {"word error on line 3", "G1 X1\nG1 X2\nG1 X3 X4\n", GERR_FORMAT, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Name);
    const int code = Read(k.Text, k.Code != 0);
    EXPECT_EQ(code, k.Code);
    if (k.Code == 0) {
      EXPECT_EQ(gToolpath.LineCount, k.Lines);
      // Strictly more commands than lines: each line owns at least one, and the end marker comes
      // on top.
      EXPECT_GT(gToolpath.CmdCount(), k.Lines);
    } else {
      EXPECT_EQ(Message().rfind("Toolpath file error in line " + std::to_string(k.Lines) + "\n",
                                0),
                0u)
          << Message();
      EXPECT_EQ(gToolpath.CmdCount(), 0);
      EXPECT_EQ(gToolpath.LineCount, 0);
      EXPECT_TRUE(NoWorkingFiles());
    }
  }
}

TEST_F(TpRead, TheMessageQuotesTheFailedLine) {
  ASSERT_EQ(Read("G1 X1\nG1 Y2 Q (note)\n", true), GERR_NUMBER);
  EXPECT_EQ(Message(), "Toolpath file error in line 2\nCode 6: Wrong number\n'G1 Y2 Q (note)'");
  // 12 characters, 45 digits and 3 more make 60. The second X is the format error, yet the quote
  // is cut after 46 characters, before reaching it.
  const std::string sixty = "G1 X1 F100 N" + Repeat('1', 45) + " X5";
  ASSERT_EQ(sixty.size(), 60u);
  ASSERT_EQ(Read("G1 X1\n" + sixty + "\n", true), GERR_FORMAT);
  EXPECT_EQ(Message(), "Toolpath file error in line 2\nCode 7: Wrong string format\n'" +
                           sixty.substr(0, 46) + "...'");
  // A ';' after the first line with words quotes nothing.
  ASSERT_EQ(Read("G1 X1\n;x\n", true), GERR_FORMAT);
  EXPECT_EQ(Message(), "Toolpath file error in line 2\nCode 7: Wrong string format");
}

// The wait cursor shows while the file is read, and is gone before an error is shown.
TEST_F(TpRead, TheWaitCursorShowsWhileTheFileIsRead) {
  TWaitNotes notes(Ui);
  ASSERT_EQ(Read("G1 X1\nG1 Y2\n"), 0);
  EXPECT_EQ(notes.Notes, (std::vector<std::string>{"wait after 0", "end after 0"}));
  // Cleared so that the second read's turns are compared alone; the counts start at 0 again
  // because the first read showed no message.
  notes.Notes.clear();
  ASSERT_EQ(Read("G1 X1\nG1 Y2 Q\n", true), GERR_NUMBER);
  EXPECT_EQ(notes.Notes, (std::vector<std::string>{"wait after 0", "end after 0"}));
  EXPECT_EQ(Ui.Shown().size(), 1u) << "the error is shown once the cursor is back";
}

// An empty file opened well: it is no program, and the message says where it ends, not that
// it could not be opened.
TEST_F(TpRead, AnEmptyFileEndsWhereTheProgramShouldBegin) {
  ASSERT_EQ(Read("", true), GERR_EOF);
  EXPECT_EQ(Message(), "Toolpath file error in line 1\nCode 4: Wrong End of File");
  EXPECT_EQ(Message().find("Can't open"), std::string::npos);
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(TpRead, AFolderOrAPipeIsNotOpened) {
  const std::string folder = Home.File("x.tap");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_EQ(OpenGCodeSource(folder), nullptr);
  // A pipe with no writer would block a plain open for reading, so the test also shows that
  // OpenGCodeSource returns instead of waiting.
  const std::string fifo = Home.File("y.tap");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(OpenGCodeSource(fifo), nullptr);
  EXPECT_EQ(OpenGCodeSource(Home.File("missing.tap")), nullptr);
  EXPECT_EQ(gToolpath.Read(nullptr, folder, false, false, 0, -1), GERR_OPEN);
  // Given an open folder all the same, the reader refuses it.
  Ui.Answer(IDOK);
  // On Linux fopen succeeds on a folder in read mode and only reading from it fails, so Read gets
  // a non-null source here, unlike in the call before.
  EXPECT_EQ(gToolpath.Read(std::fopen(folder.c_str(), "rb"), folder, false, false, 0, -1),
            GERR_OPEN);
  EXPECT_TRUE(NoWorkingFiles());
}

// Lines "G1 X<i>", some with CR LF, comments and N numbers, the text and the offset of each.
std::string Program(int lines, std::vector<int64_t>* offsets = nullptr) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    // The offset is taken before the line is appended, so it is that of the line's first byte.
    if (offsets) offsets->push_back(static_cast<int64_t>(text.size()));
    text += "N" + std::to_string(i) + " G1 X" + std::to_string(i % 500) + "." +
            std::to_string(i % 7) + " Y" + std::to_string(i % 300) + " F" +
            std::to_string(600 + i % 5) + (i % 3 == 0 ? " (a comment of the line)" : "") +
            (i % 2 ? "\r\n" : "\n");
  }
  return text;
}

TEST_F(TpRead, SnapshotsEvery1024LinesAndAFinalOne) {
  std::vector<int64_t> offsets;
  const std::string text = Program(3000, &offsets);
  ASSERT_EQ(Read(text), 0);
  ASSERT_EQ(gToolpath.GetSnapshotCount(), 4);
  // Three blocks start at 0, 1024 and 2048; the final snapshot stands after the last line, at
  // 3000, with the text's size as its offset.
  const int lines[] = {0, 1024, 2048, 3000};
  for (int k = 0; k < 4; ++k) {
    const TGState* s = gToolpath.States.GetItem(k);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Line, lines[k]);
    EXPECT_EQ(s->Offset, k < 3 ? offsets[static_cast<size_t>(lines[k])]
                               : static_cast<int64_t>(text.size()));
  }
  // The state before line 1024 is that of line 1023.
  EXPECT_EQ(gToolpath.States.GetItem(1)->Pos[0], 23 * 1000 + 1023 % 7 * 100);
  EXPECT_EQ(gToolpath.States.GetItem(1)->Motion, 1);
  // The middle block is the longest: the first has shorter N numbers and the last holds only 3000
  // - 2048 = 952 lines.
  EXPECT_EQ(gToolpath.MaxBlockText, static_cast<int>(offsets[2048] - offsets[1024]) + 4);
}

TEST_F(TpRead, ChunksCarryTheirUnfinishedLine) {
  // Several chunks of 512 KiB, every boundary inside a line.
  std::vector<int64_t> offsets;
  const std::string text = Program(60000, &offsets);
  ASSERT_GT(text.size(), 3u * G_CHUNK_BYTES);
  ASSERT_EQ(Read(text), 0);
  EXPECT_EQ(gToolpath.LineCount, 60000);
  EXPECT_EQ(gToolpath.FileSize, static_cast<int64_t>(text.size()));
  // The final snapshot is left out, since its line need not be a multiple of 1024.
  for (int k = 0; k + 1 < gToolpath.GetSnapshotCount(); ++k) {
    const TGState* s = gToolpath.States.GetItem(k);
    ASSERT_EQ(s->Line, k * 1024);
    ASSERT_EQ(s->Offset, offsets[static_cast<size_t>(k) * 1024]) << k;
  }
  const TGState* last = gToolpath.States.GetItem(gToolpath.GetSnapshotCount() - 1);
  // 59999 % 500 is 499 and 59999 % 7 is 2, so the last X is 499.2, or 499200. A line torn or lost
  // at a chunk boundary would also shift the offsets checked above.
  EXPECT_EQ(last->Pos[0], 59999 % 500 * 1000 + 59999 % 7 * 100);
  EXPECT_EQ(last->Pos[1], 59999 % 300 * 1000);
  // The progress went up in whole percents to 100, each shown once; the loaded list then
  // clears the field.
  ASSERT_GE(Percents.size(), 2u);
  EXPECT_EQ(Percents.back(), 0);
  EXPECT_EQ(Percents[Percents.size() - 2], 100);
  // The loop stops before the last entry, which is the 0 that clears the field and would break the
  // rise.
  for (size_t i = 1; i + 1 < Percents.size(); ++i) EXPECT_GT(Percents[i], Percents[i - 1]);
  EXPECT_EQ(Ui.StatusTexts().front(), "Loading file...");
  // Every line owns a command, in order.
  int line = 0;
  for (const TVecCmd& c : Commands()) {
    // An index may repeat, because one line can give several commands, such as a feed and a move.
    EXPECT_GE(c.LineIndex(), line);
    line = c.LineIndex();
  }
  EXPECT_EQ(line, 59999);
}

TEST_F(TpRead, EscStopsTheReadAndLeavesNothing) {
  const std::string text = Program(60000);
  Ui.PressEscapeAtPoll(2);
  ASSERT_EQ(Read(text, true), GERR_BREAK);
  EXPECT_NE(Message().find("Code 12: User break"), std::string::npos) << Message();
  EXPECT_EQ(gToolpath.CmdCount(), 0);
  EXPECT_TRUE(NoWorkingFiles());
  // Neither the status bar nor the done field goes on saying the file is loading.
  EXPECT_EQ(Ui.StatusText(), "");
  ASSERT_FALSE(Percents.empty());
  // The list ends with the clearing 0 although the read never reached 100.
  EXPECT_EQ(Percents.back(), 0);
}

TEST_F(TpRead, AReadFailingMidwayLeavesNothing) {
  // The read goes ahead of the lines applied by the chunks its pool holds: a file longer than
  // those has a chunk read after the first progress is shown.
  const std::string text = Program(200000);
  // Guards the premise of the test: if the pool held the whole file, all of it could be read
  // before the first progress call, and the truncation would come too late.
  ASSERT_GT(text.size(), (TLexPool::kChunks + 1u) * G_CHUNK_BYTES);
  const std::string path = Home.File("t.tap");
  ASSERT_TRUE(WriteText(path, text));
  FILE* f = OpenGCodeSource(path);
  ASSERT_NE(f, nullptr);
  // The file shrinks after its size was taken: a later chunk comes short.
  struct TShrink : IBarServices {
    std::string Path;
    void ShowWorkTime(int64_t) override {}
    void SetWorkTimeLabel(const std::string&) override {}
    // Truncating by path shortens the file that is already open, leaving one whole chunk and 100
    // bytes. Later progress calls set the same size again, which changes nothing.
    void ShowDonePercent(int) override { EXPECT_EQ(truncate(Path.c_str(), G_CHUNK_BYTES + 100), 0); }
  } shrink;
  shrink.Path = path;
  // Replaces the fixture's own bar services for the rest of this test, so Percents gets nothing
  // here.
  TInstalledSeam<IBarServices> seam(gBarServices, &shrink);
  Ui.Answer(IDOK);
  ASSERT_EQ(gToolpath.Read(f, path, false, false, 0, -1), GERR_READ);
  EXPECT_NE(Message().find("Code 2: Error reading file"), std::string::npos) << Message();
  EXPECT_EQ(gToolpath.CmdCount(), 0);
  EXPECT_EQ(gToolpath.LineCount, 0);
  EXPECT_TRUE(NoWorkingFiles());
}

TEST_F(TpRead, TheProgramEndsWithARewindUnlessItStopped) {
  // M0, M1 and M2 stop the program, so no rewind is added. A written M30 is not doubled. M5 is no
  // stop, and a file of comments alone gets its rewind too.
  const struct {
    std::string Text;
    int LastCode;  // the command before the end marker
    int Rewinds;
  } cases[] = {{"G1 X1\nG0 X0\n", VCMD_M30, 1}, {"G1 X1\nM30\n", VCMD_M30, 1},
               {"G1 X1\nM2\n", VCMD_M2, 0},    {"G1 X1\nM0\n", VCMD_M0, 0},
               {"G1 X1\nM1\n", VCMD_M1, 0},    {"G1 X1\nM5\n", VCMD_M30, 1},
               {"(only)\n", VCMD_M30, 1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Text);
    ASSERT_EQ(Read(k.Text), 0);
    const std::vector<TVecCmd> c = Commands();
    // Needed before c.size() - 2 is used as an index below.
    ASSERT_GE(c.size(), 2u);
    const TVecCmd& end = c.back();
    EXPECT_TRUE(end.IsSpecial());
    EXPECT_EQ(end.Code(), VCMD_LINE);
    EXPECT_EQ(end.Value(), 0);
    const TVecCmd& before = c[c.size() - 2];
    EXPECT_TRUE(before.IsSpecial());
    EXPECT_EQ(before.Code(), k.LastCode);
    // An added rewind has no line of its own in the text, so it carries the index of the last
    // line, as the end marker does.
    EXPECT_EQ(before.LineIndex(), gToolpath.LineCount - 1);
    int rewinds = 0;
    for (const TVecCmd& x : c) rewinds += x.IsSpecial() && x.Code() == VCMD_M30;
    EXPECT_EQ(rewinds, k.Rewinds);
    EXPECT_EQ(end.LineIndex(), gToolpath.LineCount - 1);
  }
}

TEST_F(TpRead, EveryCommentOrEmptyLineGetsAMarker) {
  ASSERT_EQ(Read("(a)\n\n%\n"), 0);
  std::vector<TVecCmd> c;
  for (const TVecCmd& x : Commands()) {
    // Feed commands are dropped so that the markers can be checked by position. IsSpecial is
    // tested too, so a move whose code bits happen to equal VCMD_FEED stays.
    if (x.Code() != VCMD_FEED || !x.IsSpecial()) c.push_back(x);
  }
  // Three line markers, the added rewind and the end marker.
  ASSERT_EQ(c.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(c[static_cast<size_t>(i)].Code(), VCMD_LINE);
    EXPECT_EQ(c[static_cast<size_t>(i)].LineIndex(), i);
  }
  EXPECT_EQ(c[3].Code(), VCMD_M30);
  EXPECT_EQ(c[4].Code(), VCMD_LINE);
}

TEST_F(TpRead, ListingBlocksParseAsTheReadDid) {
  const std::string text = "; header\n" + Program(2100) + "G91\nG1 X1\nX1 ; late\n";
  // The ';' after a word makes the last line a format error; the same program without it loads
  // next.
  ASSERT_EQ(Read(text, true), GERR_FORMAT);
  ASSERT_EQ(Read("; header\n" + Program(2100) + "G91\nG1 X1\nX1\n"), 0);
  TLineBlock block;
  ASSERT_EQ(gToolpath.FetchBlock(0, block), 1);
  EXPECT_STREQ(block.LineText(0), "; header");
  EXPECT_EQ(block.Words[0].W[GW_MOTION], G_COMMENT_ONLY);
  // Index 2 is the program's second line, because the header takes index 0. The text comes without
  // its CR LF.
  EXPECT_STREQ(block.LineText(2), "N1 G1 X1.1 Y1 F601");
  ASSERT_EQ(gToolpath.FetchBlock(2, block), 1);
  // The header, 2100 program lines and three more make 2104, so the third block holds 2104 - 2048
  // = 56 lines.
  ASSERT_EQ(block.LineCount, 2100 + 4 - 2048);
  EXPECT_STREQ(block.LineText(block.LineCount - 1), "X1");
  EXPECT_EQ(block.Words[block.LineCount - 1].W[GW_X], 2099 % 500 * 1000 + 2099 % 7 * 100 + 2000);
  const TGSpan* comment = &block.Spans[0];
  EXPECT_EQ(comment->Kind, GSPAN_NOTE);
}

TEST_F(TpRead, EngravingLayerFilesKeepTheirAttributeLine) {
  // The fixture has no options guard, so this test makes its own before changing the mode.
  TOptionsGuard guard;
  TFakeMainFrame frame;
  XOptions.Mode = MD_ENGRAVE;
  TGFileAttr attr{};
  attr.cropRes = 3;
  attr.nPoints = 12;
  std::string line;
  WriteGFileAttrLine(attr, line);
  ASSERT_EQ(Read(line + "G0 X1\nG1 X2\n"), 0);
  EXPECT_EQ(gToolpath.Attr.cropRes, 3);
  EXPECT_EQ(gToolpath.Attr.nPoints, 12);
  // The same attribute line is ignored in milling mode, and the 0 shows that the value of the
  // earlier read did not stay.
  XOptions.Mode = MD_MILL;
  ASSERT_EQ(Read(line + "G0 X1\n"), 0);
  EXPECT_EQ(gToolpath.Attr.cropRes, 0);
}

TEST_F(TpRead, ReadingAgainKeepsTheCurrentLine) {
  ASSERT_EQ(Read(Program(50)), 0);
  gToolpath.CurLine = 30;
  // Neither a source nor a path is passed; with the third argument true, the program loaded before
  // is read again.
  ASSERT_EQ(gToolpath.Read(nullptr, "", true, false, 0, -1), 0);
  EXPECT_EQ(gToolpath.LineCount, 50);
  EXPECT_EQ(gToolpath.CurLine, 30);
  gToolpath.CurLine = 70;
  ASSERT_EQ(gToolpath.Read(nullptr, "", true, false, 0, -1), 0);
  EXPECT_EQ(gToolpath.CurLine, 0);
}

}  // namespace

TEST_F(TpRead, AReadAfterAnotherWritesItsCommandsOverTheKeptFiles) {
  // Each program read fresh, then after a longer and a shorter one (the pipeline's size and the
  // one-chunk size): its commands, snapshots and files are those of the fresh read.
  const std::string programs[] = {Program(200000), Program(3000), "G0 X5\nG2 X9 Y4 I2 J0\n"};
  struct TRead {
    std::vector<TVecCmd> Cmds;
    std::vector<TGState> States;
  };
  auto take = [this] {
    TRead r{Commands(), {}};
    for (int k = 0; k < gToolpath.GetSnapshotCount(); ++k) r.States.push_back(*gToolpath.States.GetItem(k));
    return r;
  };
  auto fileSize = [](const std::string& path) {
    struct stat st {};
    // A missing file gives -1, which cannot equal an expected size.
    return stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
  };
  std::vector<TRead> fresh;
  for (const std::string& p : programs) {
    // Reset and the two removals leave no earlier files to write over, so these reads serve as the
    // reference.
    gToolpath.Reset(true, false);
    std::remove(gToolpath.CmdFileName().c_str());
    std::remove(gToolpath.StateFileName().c_str());
    ASSERT_EQ(Read(p), 0);
    fresh.push_back(take());
  }
  // The first loop ended with program 2, so the steps are 2 to 0, 0 to 1, 1 to 2, 2 to 0, 0 to 2,
  // 2 to 1 and 1 to 1: growing, shrinking and equal sizes. Nothing is reset in between.
  for (const int i : {0, 1, 2, 0, 2, 1, 1}) {
    ASSERT_EQ(Read(programs[i]), 0) << i;
    const TRead r = take();
    // The sizes are asserted first, because memcmp below reads that many bytes from both arrays.
    ASSERT_EQ(r.Cmds.size(), fresh[static_cast<size_t>(i)].Cmds.size()) << i;
    EXPECT_EQ(std::memcmp(r.Cmds.data(), fresh[static_cast<size_t>(i)].Cmds.data(),
                          r.Cmds.size() * sizeof(TVecCmd)), 0) << i;
    ASSERT_EQ(r.States.size(), fresh[static_cast<size_t>(i)].States.size()) << i;
    EXPECT_EQ(std::memcmp(r.States.data(), fresh[static_cast<size_t>(i)].States.data(),
                          r.States.size() * sizeof(TGState)), 0) << i;
    // The exact size shows that no tail of a longer earlier program stays behind the new commands.
    EXPECT_EQ(fileSize(gToolpath.CmdFileName()),
              static_cast<int64_t>(r.Cmds.size() * sizeof(TVecCmd))) << i;
    EXPECT_EQ(fileSize(gToolpath.StateFileName()),
              static_cast<int64_t>(r.States.size() * sizeof(TGState))) << i;
  }
  // A read that fails leaves no working files, kept or not.
  ASSERT_EQ(Read("G1 X1\nG1 Y2 Q (note)\n", true), GERR_NUMBER);
  EXPECT_TRUE(NoWorkingFiles());
}
