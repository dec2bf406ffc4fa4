// What every picture writer shares: Escape and progress every 256 rows when the caller gives a
// cancel flag, and no file left behind by a writer that does not finish.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "raster/transforms/picture_writers.h"
#include "support/scripted_ui.h"
#include "writer_fixture.h"

namespace {

constexpr int kSide = 600;

struct TCancelCase {
  const char* Name;
  std::function<bool(const std::string&, const TImgBuf&, bool*)> Write;
  std::vector<int> Progress;  // of a whole run
};

// Polls at rows 0, 256 and 512 of 600 report 0, 100 x 256 / 600 = 42 and 100 x 512 / 600 = 85; the
// last 0 is the reset at the end.
const std::vector<int> kEvery256 = {0, 42, 85, 0};
// All cells are 255, so the masked writer keeps each pixel of the picture.
const std::vector<uint8_t> kCells(static_cast<size_t>(kSide) * kSide, 255);

const TCancelCase kWriters[] = {
    {"mirror", [](auto& p, auto& s, bool* c) { return WriteMirroredFile(p, s, c); }, kEvery256},
    {"flip", [](auto& p, auto& s, bool* c) { return WriteFlippedFile(p, s, false, c); }, kEvery256},
    {"180", [](auto& p, auto& s, bool* c) { return WriteFlippedFile(p, s, true, c); }, kEvery256},
    {"clockwise", [](auto& p, auto& s, bool* c) { return WriteRotatedFile(p, s, false, c); },
     kEvery256},
    {"counter-clockwise", [](auto& p, auto& s, bool* c) { return WriteRotatedFile(p, s, true, c); },
     kEvery256},
    {"resampled", [](auto& p, auto& s, bool* c) { return WriteResampledFile(p, s, 300, kSide, c); },
     kEvery256},
    // Polled at top-down source rows 512, 256 and 0.
    {"cropped",
     [](auto& p, auto& s, bool* c) {
       // 3 is the result for a rectangle that covers the whole picture, which is written here
       // because the whole flag is true.
       return CropImageToFile({0, 0, kSide, kSide}, s, p, true, c) == 3;
     },
     {14, 57, 99, 0}},
    // Polled with 512 and 256 rows still to write.
    {"masked",
     [](auto& p, auto& s, bool* c) {
       return WriteWorkpieceMaskedFile(p, s, {kCells.data(), kSide, kSide}, 0, 0, c);
     },
     {14, 57, 0}},
};

class WriterCancelTest : public PictureWriterTest {
 protected:
  // Built on first use and shared by the writers of one test, since making it writes a 600 x 600
  // file.
  const TImgBuf& Big() {
    if (!BigSource) BigSource = &Source(MakeRows(kSide, kSide, [](int c, int r) { return c ^ r; }));
    return *BigSource;
  }
  const TImgBuf* BigSource = nullptr;
};

TEST_F(WriterCancelTest, EscapeAtTheSecondPollEndsTheWriterAndDeletesTheFile) {
  for (const TCancelCase& c : kWriters) {
    TScriptedUi ui;
    ui.PressEscapeAtPoll(2);
    bool cancel = false;
    EXPECT_FALSE(c.Write(Out(), Big(), &cancel)) << c.Name;
    EXPECT_TRUE(cancel) << c.Name;
    // Exactly two polls mean that the writer asked no more after Escape.
    EXPECT_EQ(ui.Polls(), 2) << c.Name;
    EXPECT_FALSE(std::filesystem::exists(Out())) << c.Name;
    EXPECT_EQ(ui.Progress().back(), 0) << c.Name;
  }
}

TEST_F(WriterCancelTest, ProgressWithACancelFlagAndNoPollsWithout) {
  for (const TCancelCase& c : kWriters) {
    {
      TScriptedUi ui;
      bool cancel = true;  // left over from before: cleared on entry
      EXPECT_TRUE(c.Write(Out(), Big(), &cancel)) << c.Name;
      EXPECT_FALSE(cancel) << c.Name;
      EXPECT_EQ(ui.Progress(), c.Progress) << c.Name;
    }
    TScriptedUi ui;
    // Escape is held down, yet without a cancel flag the writer does not ask for it and the run
    // completes.
    ui.PressEscape();
    EXPECT_TRUE(c.Write(Out(), Big(), nullptr)) << c.Name;
    EXPECT_EQ(ui.Polls(), 0) << c.Name;
    EXPECT_TRUE(ui.Progress().empty()) << c.Name;
    EXPECT_GT(ReadWrittenPicture(Out()).Height, 0) << c.Name;
  }
}

TEST_F(WriterCancelTest, AFileThatCannotBeWrittenIsNotLeftBehind) {
  // Made before the limit drops, because its own file of more than 360,000 bytes would not fit in
  // 64 KiB.
  const TImgBuf& src = Big();
  TImgBuf empty;
  for (const TCancelCase& c : kWriters) {
    EXPECT_FALSE(c.Write(Dir.File("no/such/folder.kwv"), src, nullptr)) << c.Name;
    EXPECT_FALSE(c.Write(Out(), empty, nullptr)) << c.Name;
    EXPECT_FALSE(std::filesystem::exists(Out())) << c.Name;
  }
  // A file-size limit below the picture: the header goes in, the rows do not.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // The default action of SIGXFSZ ends the process; when it is ignored, the write past the limit
  // fails with an error instead.
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowering the soft limit alone leaves the hard limit in place, so the old value can be
  // restored.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // Results are collected and judged after the limit is restored, since test output sent to a file
  // would be limited too.
  std::vector<bool> written;
  for (const TCancelCase& c : kWriters) {
    bool cancel = false;
    // True marks a wrong outcome: success, a cancel, or a file left behind.
    written.push_back(c.Write(Out(), src, &cancel) || cancel || std::filesystem::exists(Out()));
  }
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);
  for (size_t i = 0; i < written.size(); ++i) EXPECT_FALSE(written[i]) << kWriters[i].Name;
}

}  // namespace
