#include "common/log/kept_log_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/log_sink_recorder.h"

TEST(KeptLogLines, LinesWaitInOrderUntilTheLogOpensAndAreWrittenOnce) {
  ForgetKeptLogLines();
  LogOrKeep("first\n", true);
  LogOrKeep("second\n", false);
  {
    TLogSinkRecorder log;
    // With the log open a line goes straight to it, and the kept ones wait for the opening.
    LogOrKeep("while open\n", true);
    WriteKeptLogLines();
    WriteKeptLogLines();
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].Text, "while open\n");
    EXPECT_EQ(lines[1].Text, "first\n");
    EXPECT_TRUE(lines[1].Ui);
    EXPECT_EQ(lines[2].Text, "second\n");
    EXPECT_TRUE(lines[2].Ui) << "after the lines the opening wrote";
    for (const auto& line : lines) EXPECT_FALSE(line.TimeStamp);
  }
  // Forgotten lines are never written; a flood keeps only its first few hundred.
  LogOrKeep("forgotten\n", true);
  ForgetKeptLogLines();
  for (int i = 0; i < 10000; ++i) LogOrKeep(std::to_string(i) + "\n", true);
  TLogSinkRecorder log;
  WriteKeptLogLines();
  const std::vector<std::string> texts = log.Texts();
  ASSERT_EQ(texts.size(), 256u);
  EXPECT_EQ(texts.front(), "0\n");
  EXPECT_EQ(texts.back(), "255\n");
}

TEST(KeptLogLines, NothingIsWrittenWhileTheLogIsClosed) {
  ForgetKeptLogLines();
  LogOrKeep("kept\n", true);
  WriteKeptLogLines();  // no log: the line stays kept
  TLogSinkRecorder log;
  WriteKeptLogLines();
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"kept\n"});
}
