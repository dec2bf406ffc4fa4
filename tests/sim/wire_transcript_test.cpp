// The transcript of recorded exchanges: what it holds fixed (the date of a command block, the
// number of polls while the controller works), what it keeps apart (exchanges that are no
// polls, however alike) and how it marks blocks that came wrong.

#include "sim/wire_transcript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/wire/mx_cmd_block.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_state.h"
#include "link/wire/work_loop_data.h"

namespace {

TSimWireItem FromPc(std::vector<uint8_t> data) {
  TSimWireItem item;
  item.FromPc = true;
  item.Data = std::move(data);
  return item;
}
TSimWireItem FromMx(std::vector<uint8_t> data) {
  TSimWireItem item;
  item.Data = std::move(data);
  return item;
}
TSimWireItem MxAck() {
  TSimWireItem item = FromMx({SIM_ACK});
  item.Bare = true;
  return item;
}
TSimExchange Exchange(uint8_t cmd, std::vector<TSimWireItem> rest) {
  TSimExchange ex;
  ex.Cmd = cmd;
  ex.Items.push_back(FromPc({cmd}));
  for (TSimWireItem& item : rest) ex.Items.push_back(std::move(item));
  return ex;
}
// A GET the working controller answers with its state and takes the PC's control word.
TSimExchange WorkPoll() {
  return Exchange(CMD_PC_GET, {FromMx({HS_WORK}), FromMx(std::vector<uint8_t>(MX_STATE_SIZE, 0)),
                               FromPc({0, 0, 0, 0}), MxAck(), FromMx({0, 0, 0, 0})});
}
// The GET that hands over an engraving's command block with the date word given.
TSimExchange BlockOfDay(uint8_t dateLow, uint8_t dateHigh) {
  std::vector<uint8_t> block(MCMD_BLOCK_SIZE, 0);
  block[4] = MCMD_ENGRAVE;
  block[8] = dateLow;
  block[9] = dateHigh;
  return Exchange(CMD_PC_GET, {FromMx({HS_SETUP}), FromMx(std::vector<uint8_t>(MX_STATE_SIZE, 0)),
                               FromPc(block), FromMx({SIM_ACK})});
}
std::string Of(const std::vector<TSimExchange>& exchanges) { return WireTranscript({"test"}, exchanges); }
// How often the part shows in the exchanges, the heading and the legend left out.
size_t Count(const std::string& transcript, const std::string& part) {
  const std::string text = transcript.substr(transcript.find("\n#1 "));
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(WireTranscript, PollsWhileTheControllerWorksReadTheSameHoweverOftenTheyCame) {
  const TSimExchange reset = Exchange(CMD_PC_RESET, {FromMx({HS_READY})});
  const std::string once = Of({WorkPoll(), reset});
  EXPECT_EQ(Of({WorkPoll(), WorkPoll(), WorkPoll(), reset}), once);
  EXPECT_EQ(Count(once, "... repeated while the controller works"), 1u) << once;
  EXPECT_NE(once.find("#2 RESET"), std::string::npos) << once;
  EXPECT_NE(once.find("control word 0x00000000"), std::string::npos) << once;

  // Polls that differ are each written; exchanges that are no polls are never folded together.
  TSimExchange paused = WorkPoll();
  paused.Items[3].Data = {0, 8, 0, 0};
  EXPECT_EQ(Count(Of({WorkPoll(), paused, WorkPoll()}), "repeated while"), 3u);
  const std::string resets = Of({reset, reset});
  EXPECT_NE(resets.find("#1 RESET"), std::string::npos) << resets;
  EXPECT_NE(resets.find("#2 RESET"), std::string::npos) << resets;
  EXPECT_EQ(Count(resets, "repeated while"), 0u) << resets;
}

TEST(WireTranscript, TheDateOfACommandBlockAndItsCrcAreLeftOutAndNothingElse) {
  const std::string today = Of({BlockOfDay(0x21, 0x3C)});
  EXPECT_EQ(Of({BlockOfDay(0x9F, 0x3D)}), today);
  EXPECT_NE(today.find("command block: MCMD_ENGRAVE, flags none (76 bytes)\n"
                       "              00 00 00 00 05 00 00 00  .. .. 00 00 00 00 00 00\n"),
            std::string::npos)
      << today;
  EXPECT_EQ(Count(today, ".."), 3u) << "the two date bytes and the block's CRC";
  EXPECT_NE(today.find("block taken: 24 (crc 42)"), std::string::npos) << today;
  // A change anywhere else in the block shows.
  TSimExchange other = BlockOfDay(0x21, 0x3C);
  other.Items[3].Data[10] = 1;
  EXPECT_NE(Of({other}), today);
}

TEST(WireTranscript, BlocksThatCameWrongAreMarked) {
  TSimWireItem bad = FromPc({ACT_LINE});
  bad.CrcOk = false;
  TSimWireItem cut = FromPc({1, 2, 3});
  cut.Complete = false;
  cut.CrcOk = false;
  const std::string text = Of({Exchange(CMD_PC_GET, {FromMx({HS_WAIT}), FromMx(std::vector<uint8_t>(36, 0)),
                                                      bad, cut})});
  // A CRC that did not match is not shown as the one that would have.
  EXPECT_NE(text.find("action LINE: 01 (bad CRC)\n"), std::string::npos) << text;
  EXPECT_NE(text.find(": 01 02 03 (cut short) (bad CRC)\n"), std::string::npos) << text;
  // A garbled command byte is written as it came, with no answer.
  TSimExchange garbled = Exchange(0x99, {});
  garbled.Items[0].CrcOk = false;
  EXPECT_NE(Of({garbled}).find("#1 UNKNOWN\n  PC -> MX  command UNKNOWN: 99 (bad CRC)\n"), std::string::npos)
      << Of({garbled});
}

}  // namespace
