// A long run of block exchanges over the serial channel with a controller whose line damages
// bytes: no block that arrived damaged is ever handed on as good, and the link recovers after
// every failure.

#include <set>
#include <vector>

#include "link/exchange/mx_link.h"
#include "link/rs_link_fixture.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Replies of 1 to 76 bytes with varied contents, the same on every run.
TBytes Reply(int i) {
  TBytes reply(static_cast<size_t>(1 + (i * 37) % 76));
  uint32_t x = 0x9E3779B9u * static_cast<uint32_t>(i + 1);
  for (auto& b : reply) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return reply;
}

struct TRunResult {
  int Good = 0;
  int Failed = 0;
  // Failures by a time-out alone, with no damaged block read: a controller thread starved by a
  // loaded machine answers late.
  int TimedOut = 0;
  bool RequestsUnharmed = true;
};

// Exchanges of a 3-byte request and a reply block; a failed reply is followed by the
// recovery the command exchange makes. Every reply taken as good must be one the controller
// sent, undamaged. The controller waits for each request as long as the program takes to send
// it, as an idle controller does, so a starved program thread never puts the two out of step.
TRunResult RunExchanges(TScriptedController& sim, const TRsCfg& cfg, int exchanges) {
  TRunResult result;
  std::set<TBytes> sent;
  sim.SetReadTimeout(5000);
  for (int i = 0; i < exchanges; ++i) {
    sim.ExpectCommand(3);
    sim.SendBlock(Reply(i));
    sent.insert(Reply(i));
  }
  for (int i = 0; i < exchanges; ++i) {
    uint8_t request[3] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 0x52};
    EXPECT_EQ(MxXmitBlock(3, request, true, false, false), 1) << "exchange " << i;
    TBytes reply(Reply(i).size());
    if (MxReadReply(static_cast<int>(reply.size()), reply.data())) {
      EXPECT_TRUE(sent.count(reply)) << "exchange " << i << " passed a damaged block";
      ++result.Good;
      continue;
    }
    EXPECT_NE(cfg.ErrWord & (RS_BADCRC | RS_TIMEOUT), 0u);
    ++result.Failed;
    if ((cfg.ErrWord & RS_BADCRC) == 0) ++result.TimedOut;
    RecoverRsError(false);
    EXPECT_EQ(RsOk(&cfg), 1);
  }
  EXPECT_TRUE(sim.WaitIdle());
  for (const auto& r : sim.Received()) result.RequestsUnharmed &= r.CrcOk;
  return result;
}

}  // namespace

TEST_F(TRsLinkTest, OneByteInAHundredCorruptedNeverPassesAsGood) {
  constexpr int kExchanges = 400;
  Open();
  Sim.Line().CorruptEvery(100);
  const TRunResult r = RunExchanges(Sim, Cfg, kExchanges);
  EXPECT_TRUE(r.RequestsUnharmed);
  // Each damaged byte spoils exactly one reply, as no reply is 100 bytes long; any further
  // failure must be a late answer, never a good block refused.
  const auto damaged = static_cast<int>(Sim.Line().BytesCorrupted());
  EXPECT_GT(damaged, 50);
  EXPECT_GE(r.Failed, damaged);
  EXPECT_LE(r.Failed - damaged, r.TimedOut);
  EXPECT_EQ(r.Good + r.Failed, kExchanges);
}

// A dropped byte costs a read time-out (400 ms), so this run's clock goes faster.
using TSerialDropRunTest = TRsLinkFixture<10>;

TEST_F(TSerialDropRunTest, DroppedAndCorruptedBytesNeverPassAsGood) {
  constexpr int kExchanges = 300;
  Open();
  Sim.Line().CorruptEvery(100);
  Sim.Line().DropEvery(509);
  const TRunResult r = RunExchanges(Sim, Cfg, kExchanges);
  EXPECT_GT(r.Failed, static_cast<int>(Sim.Line().BytesCorrupted()) / 2);
  EXPECT_GT(r.Good, kExchanges / 2);
}
