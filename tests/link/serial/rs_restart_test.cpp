// Restarting the serial channel after a failure: draining the tail of a reply from the line, and
// opening the port again by its path when its device went away and came back.

#include <vector>

#include "link/rs_link_fixture.h"
#include "support/test_clocks.h"

namespace {

constexpr uint32_t kQuietMs = 200;
constexpr uint32_t kMaxMs = 2000;

uint8_t ReadOne() {
  uint8_t byte = 0;
  EXPECT_EQ(XmitData(1, &byte, 0), 1);
  return byte;
}

}  // namespace

TEST_F(TRsLinkTest, ADrainTakesTheTailUntilTheLineIsQuietAndKeepsTheErrorWord) {
  Open();
  // The tail comes in pieces with pauses shorter than the quiet time; the next answer comes
  // well after it.
  Sim.SendBytes({1, 2, 3});
  Sim.Pause(100);
  Sim.SendBytes({4, 5});
  Sim.Pause(150);
  Sim.SendBytes({6});
  Sim.Pause(400);
  Sim.SendBytes({0x42});
  Cfg.ErrWord = RS_TIMEOUT;
  const uint32_t start = Clock.TickMs();
  RsDrainLine(kQuietMs, kMaxMs);
  EXPECT_GE(Clock.TickMs() - start, 400u) << "it waited for the last piece and the quiet after it";
  EXPECT_EQ(Cfg.ErrWord, RS_TIMEOUT);
  RsReset();
  EXPECT_EQ(ReadOne(), 0x42) << "nothing of the tail is left, and the next answer is kept";
  Settle();
}

TEST_F(TRsLinkTest, ALineThatNeverGoesQuietIsLeftAfterTheLongestDrain) {
  Open();
  for (int i = 0; i < 40; ++i) {
    Sim.SendBytes({0x55});
    Sim.Pause(50);
  }
  const uint32_t start = Clock.TickMs();
  RsDrainLine(kQuietMs, 500);
  EXPECT_GE(Clock.TickMs() - start, 500u);
  EXPECT_EQ(Cfg.ErrWord, 0u);
  EXPECT_EQ(ReadOne(), 0x55) << "the drain left while the line still sent";
}

TEST_F(TRsLinkTest, ADrainWithoutAPortReturnsAtOnce) {
  // Time moves only when the drain sleeps or waits.
  TManualClock still;
  RsDrainLine(kQuietMs, kMaxMs);
  EXPECT_EQ(still.TickMs(), 0u);
}

TEST_F(TRsLinkTest, APortWhoseDeviceIsThereIsKept) {
  Open();
  Cfg.Port = 99;  // no path: an opening would fail
  EXPECT_EQ(RsReopenIfGone(), 1);
  Sim.SendBytes({0x17});
  EXPECT_EQ(ReadOne(), 0x17);
}

TEST_F(TRsLinkTest, APortWhoseDeviceWentAwayIsOpenedAgainWhenItComesBack) {
  // A line of the test's own: the controller's thread of the fixture does not use it.
  TSimLine line;
  ASSERT_TRUE(line.IsOpen());
  constexpr int kLinePort = 30;
  PointComPort(kLinePort, line.PortPath());
  Cfg.Port = kLinePort;
  Open();

  line.Hangup();
  EXPECT_EQ(RsReopenIfGone(), 0) << "the path leads nowhere while the device is away";
  uint8_t byte = 0x33;
  EXPECT_EQ(XmitData(1, &byte, 1), 0);
  EXPECT_EQ(Cfg.ErrWord, RS_INTERNAL) << "no port is open";
  RsReset();
  EXPECT_EQ(RsReopenIfGone(), 0) << "tried again at every call";

  ASSERT_TRUE(line.Plug());
  EXPECT_EQ(RsReopenIfGone(), 2) << "opened again: whoever answers there is asked who it is";
  EXPECT_EQ(Cfg.ErrWord, 0u);
  ASSERT_EQ(XmitData(1, &byte, 1), 1);
  uint8_t got = 0;
  size_t n = 0;
  ASSERT_TRUE(line.Read(&got, 1, 1000, n));
  EXPECT_EQ(got, 0x33);
  const uint8_t answer = 0x44;
  ASSERT_TRUE(line.Write(&answer, 1));
  EXPECT_EQ(ReadOne(), 0x44);
  EXPECT_EQ(RsReopenIfGone(), 1) << "the port open as it was";
}
