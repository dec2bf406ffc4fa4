// An action of the waiting state on the wire: the code, then ActData unless the code travels
// alone, each with its CRC and acknowledged.

#include <functional>

#include "link/work_loop/wait_exchange.h"
#include "link/work_loop/wait_step_fixture.h"
#include "link/serial/rs_cfg.h"

namespace {
// Runs SendAction against a scripted controller that takes the action code and then, unless the
// code travels alone, the encoded data as a second block. The data may go out only after the code
// is acknowledged. A failure at either block gives 0 and an error word that tells a missing answer
// from a refused one.
class SendActionTest : public TWaitStepTest {};
}  // namespace

TEST_F(SendActionTest, ActionCodeAndItsData) {
  TActData data;
  data.X = -1;
  // Four different bytes, so a wrong byte order would show.
  data.Y = 0x01020304;
  data.Z = 0x00050006;
  data.Value = 9;
  data.Frame = 1234;
  data.Flags = AF_RIGHT | AF_ZPRESCAN;
  for (uint8_t act : {ACT_NULL, ACT_LINE, ACT_MOVE, ACT_STOP, ACT_VEC, ACT_SCAN}) {
    SCOPED_TRACE(static_cast<int>(act));
    Sim.ClearReceived();
    TakeAction(act);
    ASSERT_EQ(SendAction(act, data), 1);
    Settle();
    std::vector<TBytes> expected{TBytes{act}};
    if (act != ACT_NULL && act != ACT_VEC) expected.push_back(Bytes(EncodeActData(data)));
    EXPECT_EQ(ReceivedBlocks(), expected);
  }
  EXPECT_EQ(ErrWord(), 0u);
}

TEST_F(SendActionTest, ActionNotAcknowledged) {
  struct {
    const char* What;
    std::function<void(TScriptedController&)> Script;
    uint32_t Error;
  } cases[] = {
      {"code", [](TScriptedController& s) { s.ExpectBlock(1); }, RS_TIMEOUT},
      {"code refused",
       [](TScriptedController& s) {
         s.ExpectBlock(1);
         // An answer other than the acknowledgement is reported as RS_BADCRC, while silence gives
         // RS_TIMEOUT.
         s.SendBytes({'#'});
       },
       RS_BADCRC},
      {"data",
       [](TScriptedController& s) {
         s.ExpectBlock(1);
         s.SendAck();
         s.ExpectBlock(ACT_DATA_SIZE);
       },
       RS_TIMEOUT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    c.Script(Sim);
    EXPECT_EQ(SendAction(ACT_LINE, TActData{}), 0);
    Settle();
    EXPECT_EQ(ErrWord(), c.Error);
    ASSERT_EQ(RecoverRsError(false), 1);
  }
}
