// The simulated controller's line and framing, seen from the program's end of the
// pseudo-terminal: faults on the bytes it sends, stalls, blocks with their CRC-8, and the
// scripted steps.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>
#include <vector>

#include "common/math/checksums.h"
#include "sim/scripted_controller.h"
#include "support/test_clocks.h"
#include "support/time_hold.h"

namespace {

using TBytes = std::vector<uint8_t>;

// The program's end of the line, read and written directly.
class TPeer {
 public:
  // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
  explicit TPeer(const std::string& path) : Fd(open(path.c_str(), O_RDWR | O_NOCTTY)) {}
  ~TPeer() {
    if (Fd >= 0) close(Fd);
  }
  // What arrives within the real-time wait, up to n bytes.
  TBytes Read(size_t n, int waitMs = 300) {
    TBytes got;
    // The steady clock keeps this wait in real time even when a test scales the program's clock.
    // Running out returns the bytes so far, so callers compare the whole vector.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (got.size() < n && std::chrono::steady_clock::now() < end) {
      pollfd p{Fd, POLLIN, 0};
      if (poll(&p, 1, 5) <= 0) continue;
      uint8_t buf[256];
      const ssize_t r = read(Fd, buf, std::min(sizeof buf, n - got.size()));
      if (r > 0) got.insert(got.end(), buf, buf + r);
    }
    return got;
  }
  // ASSERT_EQ leaves only this helper on failure; the calling test runs on.
  void Write(const TBytes& bytes) { ASSERT_EQ(write(Fd, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  int Fd;
};

TBytes Count(size_t n) {
  TBytes bytes(n);
  std::iota(bytes.begin(), bytes.end(), 1);
  return bytes;
}

class TSimLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Sim.Line().IsOpen()); }
  // Declared before Peer, which opens the port path Sim makes; Peer is then also closed first.
  TScriptedController Sim;
  TPeer Peer{Sim.PortPath()};
};

}  // namespace

TEST_F(TSimLineTest, FaultsChangeTheBytesTheControllerSends) {
  struct TCase {
    const char* Name;
    void (*Arm)(TSimLine&);
    TBytes Expected;  // of the bytes 1..10
  };
  // Corruption flips all eight bits: 1 becomes 0xFE, 5 becomes 0xFA and 10 becomes 0xF5. Dropping
  // every 4th byte takes out 4 and 8.
  const TCase cases[] = {
      {"none", [](TSimLine&) {}, Count(10)},
      {"drop next two", [](TSimLine& l) { l.DropNext(2); }, {3, 4, 5, 6, 7, 8, 9, 10}},
      {"corrupt next", [](TSimLine& l) { l.CorruptNext(); }, {0xFE, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"drop every 4th", [](TSimLine& l) { l.DropEvery(4); }, {1, 2, 3, 5, 6, 7, 9, 10}},
      {"corrupt every 5th", [](TSimLine& l) { l.CorruptEvery(5); },
       {1, 2, 3, 4, 0xFA, 6, 7, 8, 9, 0xF5}},
  };
  for (const TCase& c : cases) {
    TSimLine& line = Sim.Line();
    // Periods count from the first byte the controller ever sent: start each case at a
    // multiple of 20.
    const auto pad = static_cast<size_t>((20 - line.BytesSent() % 20) % 20);
    // 20 is a multiple of both periods, 4 and 5. After the first case 10 bytes have been sent, so
    // 10 zeros are added; they must be read here or they would come ahead of the next case's
    // bytes.
    if (pad) {
      Sim.SendBytes(TBytes(pad, 0));
      ASSERT_TRUE(Sim.WaitIdle());
      Peer.Read(pad);
    }
    c.Arm(line);
    Sim.SendBytes(Count(10));
    ASSERT_TRUE(Sim.WaitIdle());
    EXPECT_EQ(Peer.Read(10, 100), c.Expected) << c.Name;
    // The one-time faults count themselves down, but a period stays armed until set to 0 and would
    // spoil the next case's padding.
    line.DropEvery(0);
    line.CorruptEvery(0);
  }
  // One from "corrupt next" and two from "corrupt every 5th"; dropped bytes are not counted.
  EXPECT_EQ(Sim.Line().BytesCorrupted(), 3u);
}

TEST_F(TSimLineTest, ADelayHoldsTheByteBack) {
  // The delay falls on the first byte alone, and the second follows at once. The bound of 140 ms
  // leaves some room below the 150 ms asked for.
  Sim.Line().DelayNext(150);
  const auto start = std::chrono::steady_clock::now();
  Sim.SendBytes({0x42, 0x43});
  EXPECT_EQ(Peer.Read(2, 1000), (TBytes{0x42, 0x43}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
}

TEST_F(TSimLineTest, AStalledControllerNeitherReadsNorSends) {
  // Stalled before any step is queued, so that not even the first byte slips out.
  Sim.Line().Stall(true);
  Sim.SendBytes({0x01});
  Sim.ExpectBytes(2);
  Peer.Write({0x0A, 0x0B});
  EXPECT_TRUE(Peer.Read(1, 60).empty());
  EXPECT_FALSE(Sim.WaitIdle(60));
  Sim.Line().Stall(false);
  EXPECT_EQ(Peer.Read(1), TBytes{0x01});
  ASSERT_TRUE(Sim.WaitIdle());
  // Only steps that read leave a record, so the first one belongs to ExpectBytes although a send
  // was queued before it.
  EXPECT_EQ(Sim.Received()[0].Data, (TBytes{0x0A, 0x0B}));
}

TEST_F(TSimLineTest, BlocksCarryTheirCrc8) {
  TScaledClock clock(10);
  const TBytes data = {'a', 'b', 'c'};
  Sim.SendBlock(data);
  Sim.SendAck();
  // Three data bytes, their CRC and the acknowledgement make five.
  EXPECT_EQ(Peer.Read(5), (TBytes{'a', 'b', 'c', GetCrc8(data.data(), 3), '$'}));

  Sim.SetReadTimeout(200);
  // Each block takes four bytes off the line, three of data and the CRC. Blocks are told apart by
  // count alone, so the short one must come last: bytes written after it would fill it up, and
  // only the time-out ends it.
  Sim.ExpectBlock(3);
  Sim.ExpectBlock(3);
  Sim.ExpectBlock(3);
  Peer.Write({'x', 'y', 'z', GetCrc8("xyz", 3)});
  Peer.Write({'x', 'y', 'z', static_cast<uint8_t>(GetCrc8("xyz", 3) ^ 1)});
  Peer.Write({'x', 'y'});
  ASSERT_TRUE(Sim.WaitIdle());
  const auto got = Sim.Received();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(got[0].Complete && got[0].CrcOk);
  EXPECT_EQ(got[0].Data, (TBytes{'x', 'y', 'z'}));
  EXPECT_TRUE(got[1].Complete);
  EXPECT_FALSE(got[1].CrcOk);
  EXPECT_FALSE(got[2].Complete);
  EXPECT_EQ(got[2].Data, (TBytes{'x', 'y'}));
}

TEST_F(TSimLineTest, EchoSendsEveryByteBackAsItComes) {
  Sim.Echo(3);
  // Each echo is awaited before the next byte is written, so a controller that collected all three
  // first would fail here.
  for (uint8_t b : {0x10, 0x20, 0x30}) {
    Peer.Write({b});
    EXPECT_EQ(Peer.Read(1), TBytes{b});
  }
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_EQ(Sim.Received()[0].Data, (TBytes{0x10, 0x20, 0x30}));
}

TEST_F(TSimLineTest, TimeStandsStillWhileTheLineOwesTheOtherSide) {
  Sim.SendBytes({1, 2, 3});
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_TRUE(IsTimeHeld()) << "the reply waits for the program";
  EXPECT_EQ(Peer.Read(3), (TBytes{1, 2, 3}));
  EXPECT_FALSE(IsTimeHeld()) << "the program took the reply";
  // The byte waits on the controller's side, but nobody is listening for it, so it holds no time
  // until a step asks for it.
  Peer.Write({7});
  EXPECT_FALSE(IsTimeHeld()) << "a controller done with its script owes no answer";
  Sim.ExpectBytes(1);
  ASSERT_TRUE(Sim.WaitIdle());
  EXPECT_FALSE(IsTimeHeld()) << "the controller rests after its last read";
  EXPECT_EQ(Sim.Received()[0].Data, TBytes{7});
}

TEST(TSimLinePlugTest, APulledCableTakesThePathAwayAndPluggingInBringsANewLine) {
  // No controller thread runs here: the test itself acts as that thread, which is what allows it
  // to call Hangup and Plug.
  TSimLine line;
  ASSERT_TRUE(line.IsOpen());
  const std::string path = line.PortPath();
  TPeer before(path);
  ASSERT_GE(before.Fd, 0);
  line.Hangup();
  EXPECT_TRUE(line.IsHungUp());
  struct stat st {};
  // lstat looks at the link itself, so this shows that the link is gone and not merely that it
  // leads nowhere.
  EXPECT_NE(lstat(path.c_str(), &st), 0) << "the device is gone";
  pollfd p{before.Fd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 100), 1);
  EXPECT_TRUE(p.revents & POLLHUP) << "the open port hung up";
  const uint8_t out[] = {7, 8};
  // Write sees the hung-up flag before it touches the closed master descriptor.
  EXPECT_FALSE(line.Write(out, sizeof out));

  ASSERT_TRUE(line.Plug());
  EXPECT_FALSE(line.IsHungUp());
  EXPECT_EQ(line.PortPath(), path);
  // The old descriptor belongs to the old pair, so plugging in does not revive it; the path has to
  // be opened again.
  ASSERT_EQ(poll(&p, 1, 0), 1);
  EXPECT_TRUE(p.revents & POLLHUP) << "the old port stays hung up";
  TPeer after(path);
  ASSERT_GE(after.Fd, 0);
  ASSERT_TRUE(line.Write(out, sizeof out));
  EXPECT_EQ(after.Read(2), (TBytes{7, 8}));
  after.Write({9});
  uint8_t in = 0;
  size_t got = 0;
  EXPECT_TRUE(line.Read(&in, 1, 1000, got));
  EXPECT_EQ(in, 9);
}
