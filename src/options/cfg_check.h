#pragma once
// The check that keeps every speed of the options within what the controller's step timer can
// produce, group by group, and the divider words of the engraving tools within the machine's.
// A value out of reach is corrected, not refused; the caller decides whether a correction
// fails its step.

#include <array>
#include <cstdint>
#include <string>

class TOptions;

// Option groups; the same bits choose the groups of the defaults and of the gather step.
enum : unsigned {
  OG_MOTOR = 0x1,
  OG_VELOCITY = 0x2,
  OG_IMPACT = 0x4,
  OG_LASER = 0x8,
  OG_MILL = 0x10,
  OG_SCAN3D = 0x20,
  OG_INVERTER = 0x40,
  OG_GENERAL = 0x80,
  OG_GROUPS = 0xFFFF,
  OG_REPORT = 0x10000,       // corrections are reported (206)
  OG_NEVER_FAILS = 0x20000,  // corrections never fail the check
  OG_KEEP_ZCTL = 0x40000     // the gather step leaves the level-control preset alone
};
constexpr int N_CFG_CHECK_GROUPS = 6;
constexpr int N_CFG_CHECK_NAMES = 11;

// Per name position, the groups whose field at that position was corrected.
using TCfgMarks = std::array<unsigned, N_CFG_CHECK_NAMES>;

// The step timer's clock of the board (25000 Hz on family M, else 24000 Hz) over 16.
int64_t FeedPeriodScale(int boardIC);
// Corrects a speed the timer cannot produce for the step s (1/16000 mm after its divider):
// to v / the bound the period broke, where v = scale x s x 1000 (per second) or x 60 (per
// minute); a speed of 0 or below breaks the lower bound. True when corrected.
bool CheckFeedPeriod(int& speed, int64_t step, bool perSecond, int boardIC);

// Checks the groups' fields of the record (clock by the record's board) and marks what it
// corrected. 1 when something was corrected and OG_NEVER_FAILS is not set, else 0.
int CheckMachineCfg(TOptions& o, unsigned groups, TCfgMarks& marks);

// The names of one group's corrected fields, " (a, b)", then a line break in any case.
void JoinFlagNames(std::string& text, const TCfgMarks& marks, unsigned groupBit);

// The lines of message 206: per corrected group, its page's caption (given per group bit
// 0x1..0x20, in bit order) and its corrected names.
std::string FormatCfgCorrections(const TCfgMarks& marks,
                                 const std::array<std::string, N_CFG_CHECK_GROUPS>& captions);
