// The channel record: its defaults at their fixed offsets, the status functions, the current
// record, the language, the process-file callback, and the translation of line errors.

#include <gtest/gtest.h>

#include <cstring>

#include "link/serial/rs_channel.h"
#include "link/serial/rs_state.h"
#include "support/scripted_ui.h"

namespace {

// The record's bytes as another program sees them.
template <typename T>
T At(const TRsCfg& cfg, size_t offset) {
  // The bytes are copied out with memcpy, so an offset that is not a multiple of the type's size,
  // such as 430 or 77, needs no special care.
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, reinterpret_cast<const unsigned char*>(&cfg) + offset, sizeof(T));
  T value{};
  // Runs from the last byte down to the first, so the byte at the lowest offset ends up least
  // significant: 00 80 reads as 0x8000. A one-byte T is promoted to int before the shift, which
  // keeps a shift by 8 well defined.
  for (size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | bytes[i]);
  return value;
}

class TRsRecordTest : public ::testing::Test {
 protected:
  // The records are locals of the tests and the layer keeps a pointer to the assigned one. Without
  // the reset that pointer would outlive its record and reach the next test.
  void TearDown() override { ResetRsLayer(); }
};

}  // namespace

TEST_F(TRsRecordTest, DefaultsLieAtTheirOffsets) {
  TRsCfg cfg;
  // A non-zero fill makes a field that RsSetDefaultCfg skips show up as 0xCC bytes instead of
  // passing as a zero by chance.
  std::memset(&cfg, 0xCC, sizeof cfg);
  EXPECT_EQ(RsSetDefaultCfg(&cfg, 196, 5), 0);
  struct TField {
    size_t Offset;
    int Width;
    uint32_t Value;
  };
  // Each row is offset, width in bytes and expected value. The 196 at offset 8 and the 5 at offset
  // 22 are the arguments of the call above; the word at 24 follows the processor, 1 for 196 and 2
  // for 51.
  const TField fields[] = {
      {0, 4, 0},        {4, 1, 0},     {6, 2, 0},       {8, 4, 196},      {12, 4, 1},
      {16, 4, 0},       {20, 2, 0x8000}, {22, 2, 5},    {24, 2, 1},       {28, 4, 0},
      {32, 4, 0},       {36, 4, 8192}, {40, 4, 0},      {44, 4, 0},       {48, 4, 1},
      {52, 4, 0x00200100}, {56, 2, 0xF000}, {60, 4, 1}, {64, 1, 0},       {68, 4, 500},
      {77, 1, 0xFE},    {80, 4, 0},    {84, 4, 0},      {88, 2, 0},       {336, 4, 0},
      {430, 2, 0},      {676, 4, 0},   {768, 4, 8},     {772, 4, 100},    {776, 1, 0},
      {904, 1, 0},      {1108, 4, 0},
  };
  for (const TField& f : fields) {
    const uint32_t got = f.Width == 1   ? At<uint8_t>(cfg, f.Offset)
                         : f.Width == 2 ? At<uint16_t>(cfg, f.Offset)
                                        : At<uint32_t>(cfg, f.Offset);
    EXPECT_EQ(got, f.Value) << "offset " << f.Offset;
  }
  // Everything in between is cleared too.
  EXPECT_EQ(At<uint32_t>(cfg, 200), 0u);
  EXPECT_EQ(At<uint8_t>(cfg, 1000), 0u);

  // The record is reused without a new fill: a second call must replace the earlier processor, not
  // add to it.
  RsSetDefaultCfg(&cfg, 51, 2);
  EXPECT_EQ(At<uint16_t>(cfg, 24), 2);
  EXPECT_EQ(RsIsGB(&cfg), 1);
  EXPECT_EQ(RsIsKR(&cfg), 0);
}

TEST_F(TRsRecordTest, TheCurrentRecordChangesOnlyByAssigning) {
  TRsCfg a{};
  TRsCfg b{};
  // RsAssignCfg hands back the record it replaces, which is null here because nothing was assigned
  // before.
  EXPECT_EQ(RsAssignCfg(&a), nullptr);
  // Filling in a record does not make it current, so the next check still expects a.
  RsSetDefaultCfg(&b, 196, 1);
  EXPECT_EQ(RsCurrentCfg(), &a);
  EXPECT_EQ(RsAssignCfg(&b), &a);
  EXPECT_EQ(RsCurrentCfg(), &b);
}

TEST_F(TRsRecordTest, StateFunctionsWorkOnTheCurrentRecord) {
  TRsCfg cfg{};
  RsSetDefaultCfg(&cfg, 196, 1);
  RsAssignCfg(&cfg);
  EXPECT_EQ(RsOk(&cfg), 1);
  // No record is passed: the values must land in the one assigned above.
  RsSetState(RS_TIMEOUT | RS_BADCRC, FN_WRITEMEM, 300);
  EXPECT_EQ(cfg.ErrWord, RS_TIMEOUT | RS_BADCRC);
  EXPECT_EQ(cfg.FnCode, FN_WRITEMEM);
  EXPECT_EQ(cfg.ByteNo, 300);
  EXPECT_EQ(RsOk(&cfg), 0);
  // An error word of 0 replaces the two bits set before, and RsOk gives 1 although FnCode and
  // ByteNo are not zero.
  RsSetState(0, FN_READMEM, 1);
  EXPECT_EQ(RsOk(&cfg), 1);

  cfg.ErrWord = RS_WRTIMEOUT;
  RsReset();
  EXPECT_EQ(cfg.ErrWord, 0u);
  EXPECT_EQ(cfg.FnCode, FN_NULL);
  EXPECT_EQ(cfg.ByteNo, 0);

  // Unlike RsSetState, this adds to the word: the second call must keep the bit of the first.
  RsSetErrorBits(RS_BAD_FUNC);
  RsSetErrorBits(RS_WRONG_BYTE);
  EXPECT_EQ(cfg.ErrWord, RS_BAD_FUNC | RS_WRONG_BYTE);

  EXPECT_EQ(RsOk(nullptr), 0);
  EXPECT_EQ(RsIsGB(nullptr), 0);
}

TEST_F(TRsRecordTest, LanguageIsEnglishOrRussian) {
  EXPECT_EQ(RsSetLanguage(1), 1);
  EXPECT_EQ(RsLanguage(), 1);
  // 7 is not a known language and selects 0. As 1 was in force before, the result shows that a bad
  // value does not simply leave the old choice.
  EXPECT_EQ(RsSetLanguage(7), 0);
  EXPECT_EQ(RsLanguage(), 0);
}

namespace {
// Only its address matters: the tests recognise it as the installed handler and do not call it.
int Answer42(int) { return 42; }
}  // namespace

TEST_F(TRsRecordTest, TheDefaultProcessFileCallbackAnswersEsc) {
  // The setter returns the handler it replaces, so the default is obtained by installing another
  // one and then putting the default back.
  TRsProcessFileProc initial = SetProcessFileHandler(Answer42);
  ASSERT_NE(initial, nullptr);
  EXPECT_EQ(SetProcessFileHandler(initial), Answer42);

  TScriptedUi ui;
  EXPECT_EQ(initial(3), 0);
  ui.PressEscape();
  // The call with 1 must also leave the key press in place, or the next call with 3 would find
  // nothing.
  EXPECT_EQ(initial(1), 0) << "only the value 3 asks";
  EXPECT_EQ(initial(3), 1);
  EXPECT_EQ(initial(3), 0) << "the key press was taken";
}

TEST_F(TRsRecordTest, ResetLeavesTheLayerAsAtTheStart) {
  // Answer42 stays installed, so the reset has a foreign handler to remove as well as a record and
  // a language.
  const TRsProcessFileProc initial = SetProcessFileHandler(Answer42);
  TRsCfg cfg{};
  RsAssignCfg(&cfg);
  RsSetLanguage(1);
  ResetRsLayer();
  EXPECT_EQ(RsCurrentCfg(), nullptr);
  EXPECT_EQ(RsLanguage(), 0);
  EXPECT_EQ(SetProcessFileHandler(Answer42), initial);
}

TEST(RsCommErrToFlags, MapsTheDriversCountsOrFallsBackToInternal) {
  TLineCounts none;
  EXPECT_EQ(RsCommErrToFlags(false, none), RS_INTERNAL);
  // Known counts that are all zero still give a flag, so a reported line error never turns into an
  // empty word.
  EXPECT_EQ(RsCommErrToFlags(true, none), RS_INTERNAL);
  TLineCounts all;
  // The counts differ on purpose: any non-zero count sets its bit once, so an Overrun of 2 gives
  // the same flag as 1 would.
  all.Frame = 1;
  all.Overrun = 2;
  all.Parity = 1;
  all.Break = 1;
  all.BufOverrun = 5;
  EXPECT_EQ(RsCommErrToFlags(true, all),
            RS_FRAME | RS_OVERRUN | RS_PARITY | RS_BREAK | RS_RXQUEUE_OVERRUN);
  TLineCounts frame;
  frame.Frame = 3;
  EXPECT_EQ(RsCommErrToFlags(true, frame), RS_FRAME);
  EXPECT_EQ(RsCommErrToFlags(false, frame), RS_INTERNAL) << "counts are only trusted when known";
}
