/*
 * Checks the work log, which gathers text in memory and writes it to the file when FlushLog runs.
 * Log fills the shared buffer that CurLog points at, LogA or LogB, and a flush swaps the two once
 * there is text in it; LogUi fills a buffer of its own, written after the shared one. The fixture
 * supplies what logging depends on, the option, a main frame and a clock moved by hand, but each
 * test opens the file itself. Most results are read back from that file.
 */
#include "common/log/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "common/options/options_record.h"
#include "support/fake_main_frame.h"
#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/named_pipe.h"
#include "support/options_guard.h"
#include "support/temp_folder.h"
#include "support/test_clocks.h"

namespace {

class LogTest : public ::testing::Test {
 protected:
  // Logging needs both this switch and a main frame, so a test that wants silence takes one of
  // them away.
  void SetUp() override { XOptions.IsLogFile = 1; }

  std::string FileText() const { return ReadText(Path); }

  TOptionsGuard Options;
  TTempFolder Dir;
  const std::string Path = Dir.File("wlog.kwv");
  TManualClock Clock{0};
  TFakeMainFrame Frame;
  // Being the last member, the log is destroyed first, while the frame, the clock and the folder
  // still exist.
  TWorkLog LogObj;
};

}  // namespace

TEST(LogAppend, CopiesWhatFitsAndMarksAFullBuffer) {
  // One character more than the buffer, all filled with a marker, so that a write past the end
  // shows.
  std::vector<char> buf(LOG_BUF_SIZE + 1, '#');
  EXPECT_EQ(LogAppend(buf.data(), 0, "abc"), 3);
  EXPECT_STREQ(buf.data(), "abc");
  EXPECT_EQ(LogAppend(buf.data(), 3, ""), 3);
  EXPECT_EQ(LogAppend(buf.data(), 3, nullptr), 3);

  // From 32760 there is room for seven characters before the terminator at 32767, so "789" is
  // lost.
  EXPECT_EQ(LogAppend(buf.data(), 32760, "0123456789"), LOG_BUF_FULL);
  EXPECT_EQ(std::string(buf.data() + 32760), "0123456");
  // Replaces the terminator by the marker, so that even a repeated terminator would be noticed.
  buf[LOG_BUF_FULL] = '#';
  EXPECT_EQ(LogAppend(buf.data(), LOG_BUF_FULL, "x"), LOG_BUF_FULL);
  EXPECT_EQ(buf[LOG_BUF_FULL], '#');  // nothing written once full
  EXPECT_EQ(buf[LOG_BUF_SIZE], '#');

  EXPECT_EQ(LogAppend(buf.data(), 32760, "0123456"), LOG_BUF_FULL);  // exactly filled
  // Without a buffer the position comes back as it was.
  EXPECT_EQ(LogAppend(nullptr, 12, "abc"), 12);
}

TEST_F(LogTest, TimeStampsCountFromTheThreadStart) {
  // In the first row 3725042 ms is 3600000 + 2 * 60000 + 5 * 1000 + 42, which reads 01:02:05.042.
  struct TCase {
    uint32_t Start;
    uint32_t Now;
    const char* Prefix;
  } cases[] = {
      {1000, 1000 + 3725042, "01:02:05.042 "},
      {0xFFFFFF00u, 0xFFFFFF00u + 5, "00:00:00.005 "},  // across the wrap of the tick
      {0, 100u * 3600000u + 61001, "100:01:01.001 "},   // hours are not wrapped
  };
  for (const TCase& c : cases) {
    // Opening without append empties the file, so each row finds its own two lines and no others.
    ASSERT_TRUE(LogObj.OpenLogFile(Path, false));
    LogObj.SetThreadStartMs(c.Start);
    Clock.Advance(c.Now - Clock.TickMs());
    LogObj.Log("Line\n", true);
    LogObj.Log("Plain\n", false);
    EXPECT_EQ(LogObj.FlushLog(), 1);
    EXPECT_EQ(FileText(), std::string(c.Prefix) + "Line\nPlain\n");
  }
}

TEST_F(LogTest, AFullBufferDropsTheRestAndEndsInANewline) {
  ASSERT_TRUE(LogObj.OpenLogFile(Path, false));
  std::string filler(32760, 'a');
  LogObj.Log(filler.c_str(), false);
  LogObj.Log("0123456789", false);
  LogObj.Log("dropped\n", false);
  LogObj.LogUi(filler.c_str());
  LogObj.LogUi("0123456789");
  EXPECT_EQ(LogObj.FlushLog(), 1);
  // Seven of the ten digits fit after the filler, and the last of them, the 6, gives way to the
  // newline that ends a full buffer. The shared buffer and the UI one are cut alike.
  std::string expected = filler + "012345\n";
  EXPECT_EQ(FileText(), expected + expected);
  EXPECT_EQ(LogObj.FlushLog(), 0);
  // Two full buffers of 32767 characters: the second flush found both empty and wrote nothing
  // again.
  EXPECT_EQ(FileText().size(), 2u * 32767u);
}

TEST_F(LogTest, TheFlushSwapsOnlyAFilledSharedBuffer) {
  ASSERT_TRUE(LogObj.OpenLogFile(Path, false));
  EXPECT_EQ(LogObj.CurLog, &LogObj.LogA);
  LogObj.LogUi("ui only\n");
  // The result tells of the shared buffer alone: it is 0 although the UI text reaches the file,
  // and the buffers are not swapped.
  EXPECT_EQ(LogObj.FlushLog(), 0);
  EXPECT_EQ(LogObj.CurLog, &LogObj.LogA);
  EXPECT_EQ(FileText(), "ui only\n");

  LogObj.Log("one\n", false);
  EXPECT_EQ(LogObj.FlushLog(), 1);
  EXPECT_EQ(LogObj.CurLog, &LogObj.LogB);
  LogObj.Log("two\n", false);
  LogObj.LogUi("ui\n");
  EXPECT_EQ(LogObj.FlushLog(), 1);
  EXPECT_EQ(LogObj.CurLog, &LogObj.LogA);
  EXPECT_EQ(FileText(), "ui only\none\ntwo\nui\n");
}

TEST_F(LogTest, NothingIsLoggedWhileLoggingIsOffOrTheLogClosed) {
  ASSERT_TRUE(LogObj.OpenLogFile(Path, false));
  XOptions.IsLogFile = 0;
  LogObj.Log("off\n", false);
  LogObj.LogUi("off\n");
  XOptions.IsLogFile = 1;
  gMainFrame = nullptr;
  LogObj.Log("no frame\n", false);
  // The frame is put back before the flush, so the empty file shows that the lines were refused
  // when logged and not held back later.
  gMainFrame = &Frame;
  EXPECT_EQ(LogObj.FlushLog(), 0);
  EXPECT_EQ(FileText(), "");

  LogObj.CloseLog();
  EXPECT_FALSE(LogObj.IsLogFileOpen());
  EXPECT_EQ(LogObj.CurLog, nullptr);
  LogObj.Log("closed\n", false);
  LogObj.LogUi("kept for later\n");  // the UI buffer still fills
  EXPECT_EQ(LogObj.FlushLog(), 0);
  EXPECT_EQ(FileText(), "");
}

TEST_F(LogTest, AThreadWithOptionsOfItsOwnFollowsTheirLogSwitch) {
  // Both directions are needed: a thread's own options can silence it while the others log, and
  // let it log while the others are silent.
  const struct {
    int InForce, OfThread;
  } cases[] = {{1, 0}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.InForce);
    XOptions.IsLogFile = c.InForce;
    TOptions own;
    own.IsLogFile = c.OfThread;
    bool onThread = false;
    bool afterScope = false;
    bool elsewhere = false;
    // The scope acts on the thread that creates it, so it is made inside a thread of its own, with
    // the test's thread as a witness outside.
    std::thread t([&] {
      {
        const TThreadLogOptions scope(own);
        onThread = IsLogOn();
        // Another thread still follows the options in force.
        std::thread([&] { elsewhere = IsLogOn(); }).join();
      }
      afterScope = IsLogOn();
    });
    // The flags are plain bools written on the other thread, so they may be read only after the
    // join.
    t.join();
    EXPECT_EQ(onThread, c.OfThread != 0);
    EXPECT_EQ(elsewhere, c.InForce != 0);
    EXPECT_EQ(afterScope, c.InForce != 0);
    EXPECT_EQ(IsLogOn(), c.InForce != 0);
  }
  // Without a main frame nothing logs, whatever the thread's options say.
  gMainFrame = nullptr;
  TOptions own;
  own.IsLogFile = 1;
  const TThreadLogOptions scope(own);
  EXPECT_FALSE(IsLogOn());
  gMainFrame = &Frame;
}

TEST_F(LogTest, OpeningTruncatesOrAppendsAndDropsUnwrittenText) {
  { std::ofstream(Path, std::ios::binary) << "old\n"; }
  ASSERT_TRUE(LogObj.OpenLogFile(Path, true));
  LogObj.Log("new\n", false);
  LogObj.FlushLog();
  EXPECT_EQ(FileText(), "old\nnew\n");

  LogObj.Log("never written\n", false);
  LogObj.LogUi("never written\n");
  // Opening again empties both buffers, so the lines waiting in them are lost even when appending.
  ASSERT_TRUE(LogObj.OpenLogFile(Path, true));
  LogObj.FlushLog();
  EXPECT_EQ(FileText(), "old\nnew\n");

  ASSERT_TRUE(LogObj.OpenLogFile(Path, false));
  EXPECT_EQ(FileText(), "");
  ASSERT_NE(LogObj.LogA.Text, nullptr);
  // The buffer holds a newline at index LOG_BUF_SIZE, so it must be at least one character longer
  // than that.
  EXPECT_EQ(LogObj.LogA.Text[LOG_BUF_SIZE], '\n');

  // A failed opening also closes the log that was open before.
  EXPECT_FALSE(LogObj.OpenLogFile(Dir.File("missing/wlog.kwv"), false));
  EXPECT_FALSE(LogObj.IsLogFileOpen());
  EXPECT_EQ(LogObj.CurLog, nullptr);
}

TEST_F(LogTest, LowDiskSpaceClosesTheLogAtTheSpacedCheck) {
  int queries = 0;
  // The limit lies between 31 and 32: at 32 the log stays open, at 31 the next check that is due
  // closes it.
  uint64_t freeMb = 31;
  std::string queried;
  LogObj.SetDiskFreeQuery([&](const std::string& path) {
    ++queries;
    queried = path;
    return freeMb;
  });
  ASSERT_TRUE(LogObj.OpenLogFile(Path, false));
  LogObj.SetThreadStartMs(5000);
  // The first check is spaced from the thread's start, so this stands exactly on the limit and one
  // millisecond more sets it off.
  Clock.Advance(5000 + LOG_DISK_CHECK_MS);
  LogObj.Log("a\n", false);
  EXPECT_EQ(LogObj.FlushLog(), 1);
  EXPECT_EQ(queries, 0);  // exactly the spacing is not yet more than it

  freeMb = 32;
  Clock.Advance(1);
  LogObj.FlushLog();
  EXPECT_EQ(queries, 1);
  EXPECT_EQ(queried, Path);
  EXPECT_TRUE(LogObj.IsLogFileOpen());

  freeMb = 31;
  // From now on the spacing counts from the last check, so again the exact distance does not ask.
  Clock.Advance(LOG_DISK_CHECK_MS);
  LogObj.FlushLog();
  EXPECT_EQ(queries, 1);
  Clock.Advance(1);
  LogObj.Log("b\n", false);
  // The flush writes the waiting line before it closes the log, so "b" stands ahead of the closing
  // note and the result is still 1.
  EXPECT_EQ(LogObj.FlushLog(), 1);
  EXPECT_EQ(queries, 2);
  EXPECT_FALSE(LogObj.IsLogFileOpen());
  EXPECT_EQ(FileText(), "a\nb\n ...Disk full, close log file.");

  LogObj.Log("after\n", false);
  EXPECT_EQ(LogObj.FlushLog(), 0);
  EXPECT_EQ(FileText(), "a\nb\n ...Disk full, close log file.");
}

TEST_F(LogTest, AFailedWriteClosesTheLog) {
  ASSERT_TRUE(LogObj.OpenLogFile(Path, true));
  LogObj.Log("lost\n", false);
  {
    // The line has only waited in memory so far, so the failure meets the flush and not the call
    // to Log.
    const TFullDisk full;
    EXPECT_EQ(LogObj.FlushLog(), 0);
  }
  EXPECT_FALSE(LogObj.IsLogFileOpen());
  EXPECT_EQ(LogObj.CurLog, nullptr);
}

TEST_F(LogTest, LinesFromManyThreadsAreNeverInterleaved) {
  ASSERT_TRUE(LogObj.OpenLogFile(Path, false));
  constexpr int kThreads = 4;
  // A line has 13 characters of time stamp and 16 of text, and 800 lines of 29 make 23200, below
  // the 32767 that fit.
  constexpr int kLines = 200;  // all of it fits one buffer, so no line is lost to a full one
  std::atomic<int> done{0};
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      // The array is reused for each line, so Log must have copied the text by the time it
      // returns.
      char line[64];
      for (int n = 0; n < kLines; ++n) {
        std::snprintf(line, sizeof line, "T%d L%03d payload\n", t, n);
        LogObj.Log(line, true);
      }
      ++done;
    });
  }
  while (done < kThreads) LogObj.FlushLog();
  for (std::thread& w : writers) w.join();
  // Takes what was logged after the loop's last flush had already passed it by.
  LogObj.FlushLog();

  std::istringstream in(FileText());
  std::regex whole(R"(\d\d:\d\d:\d\d\.\d\d\d T(\d) L(\d\d\d) payload)");
  std::set<std::pair<int, int>> seen;
  std::vector<int> next(kThreads, 0);
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, whole)) << line;
    int t = std::stoi(m[1]);
    int n = std::stoi(m[2]);
    // Order is promised within a thread only; lines of different threads may follow one another in
    // any way.
    EXPECT_EQ(n, next[t]++) << "thread " << t << " out of order";
    seen.insert({t, n});
  }
  // The set drops duplicates, so its size shows that no line is missing.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLines));
}

// A pipe in the log's place would keep the start waiting for a reader for good; a link may lead
// anywhere. Both are refused at once and the log stays closed.
TEST_F(LogTest, APipeOrALinkInTheLogsPlaceIsRefusedAtOnce) {
  const TNamedPipe pipe(Dir.File("wlog122a1.kwv"));
  ASSERT_TRUE(pipe.Made());
  for (const bool append : {false, true}) {
    // Starts as true, so a call that never delivers its result fails the check below.
    bool opened = true;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { opened = LogObj.OpenLogFile(pipe.Path, append); }))
        << append;
    EXPECT_FALSE(opened) << append;
    EXPECT_FALSE(LogObj.IsLogFileOpen()) << append;
  }

  const std::string target = Dir.File("elsewhere.txt");
  ASSERT_TRUE(WriteText(target, "kept"));
  std::filesystem::create_symlink(target, Path);
  for (const bool append : {false, true}) {
    EXPECT_FALSE(LogObj.OpenLogFile(Path, append)) << append;
    // After the refusal a line is logged and flushed as well, since nothing may reach the link's
    // target later either.
    LogObj.Log("Line\n", false);
    EXPECT_EQ(LogObj.FlushLog(), 0);
  }
  EXPECT_EQ(ReadText(target), "kept");
}
