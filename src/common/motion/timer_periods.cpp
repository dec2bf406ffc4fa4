/*
 * Converts between feeds, step periods in timer ticks and dot frequencies. FeedToTimerRawAt holds
 * the one formula that the feed and period conversions share, and the clamped versions add the
 * limits of the board. The overloads without a board look up GetMainBoardIC at every call, so
 * their results change with the main frame's options.
 */
#include "common/motion/timer_periods.h"

#include <algorithm>
#include <cstdint>

#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/math/rounding.h"

namespace {

constexpr int MAX_PERIOD_MS = 80;

bool IsFamilyM(int boardIC) { return boardIC == 1; }

}  // namespace

int GetMainBoardIC() { return gMainFrame ? XOptions.BoardIC : 0; }

int GetTimerClock(int boardIC) { return IsFamilyM(boardIC) ? TIMER_CLOCK_M : TIMER_CLOCK_K; }

// Gives 250 ticks on family M and 900 on the other; multiplying before dividing keeps the integer
// arithmetic exact.
int GetMinTimerPeriod(int boardIC) {
  const int clock = GetTimerClock(boardIC);
  // 0.01 ms on family M, 0.0375 ms on the other.
  return IsFamilyM(boardIC) ? clock / 100 : clock * 375 / 10000;
}

int GetMaxTimerPeriod(int boardIC) { return GetTimerClock(boardIC) * MAX_PERIOD_MS; }

int MsToTimerTicks(int ms) { return MsToTimerTicks(ms, GetMainBoardIC()); }

int MsToTimerTicks(int ms, int boardIC) {
  // In 32 bits the product would overflow from 85900 ms on at 25000 ticks per ms.
  const int64_t ticks = int64_t{GetTimerClock(boardIC)} * ms;
  return ClampToInt(ticks);
}

int FeedToTimerRawAt(int clock, int feed, int stepLen) {
  if (feed <= 0) return 0;
  return RoundFloatToInt(static_cast<float>(clock) * static_cast<float>(stepLen) * 60.0f /
                         (static_cast<float>(feed) * 16.0f));
}

int FeedToTimerRaw(int feed, int stepLen) {
  return FeedToTimerRawAt(GetTimerClock(GetMainBoardIC()), feed, stepLen);
}

int FeedToTimerPeriod(int feed, int stepLen) {
  return FeedToTimerPeriod(feed, stepLen, GetMainBoardIC());
}

int FeedToTimerPeriod(int feed, int stepLen, int board) {
  const int shortest = GetMinTimerPeriod(board);
  const int longest = GetMaxTimerPeriod(board);
  // The raw result 0 would be clamped to the shortest period, the fastest motion, so a feed of 0
  // has to leave before that.
  if (feed <= 0) return longest;
  return std::clamp(FeedToTimerRawAt(GetTimerClock(board), feed, stepLen), shortest, longest);
}

int PeriodToSpeedClamped(int value, int stepLen) {
  return PeriodToSpeedClamped(value, stepLen, GetMainBoardIC());
}

int PeriodToSpeedClamped(int value, int stepLen, int board) {
  const int clock = GetTimerClock(board);
  // The longest period gives the lowest speed: at clock 24000 and step length 100 the result stays
  // within 5 and 10000, and a value of 0 gives 5.
  const int slowest = FeedToTimerRawAt(clock, GetMaxTimerPeriod(board), stepLen);
  const int speed = FeedToTimerRawAt(clock, value, stepLen);
  if (speed < slowest) return slowest;
  return std::min(speed, FeedToTimerRawAt(clock, GetMinTimerPeriod(board), stepLen));
}

int SpeedToTimerPeriod(int a, int b, int c) {
  return SpeedToTimerPeriod(a, b, c, GetMainBoardIC());
}

// At clock 24000, period 15000, raster step 200 and motor step 100 give 8000, that is 800 Hz.
int SpeedToTimerPeriod(int a, int b, int c, int boardIC) {
  const float clock = static_cast<float>(GetTimerClock(boardIC));
  return RoundFloatToInt(clock * static_cast<float>(c) * 10000.0f /
                         (static_cast<float>(a) * static_cast<float>(b)));
}

int FeedToFreq(int feed, int step) { return RoundToInt(feed / (step / 16000.0 * 60.0) * 10.0); }

int FreqToFeed(int freq, int step) { return RoundToInt(step / 16000.0 * 60.0 * freq / 10.0); }

int GetMaxWorkWidthPix() { return GetMaxWorkWidthPix(GetMainBoardIC()); }

int GetMaxWorkRowBytes() { return GetMaxWorkRowBytes(GetMainBoardIC()); }

int GetMaxWorkWidthPix(int boardIC) { return IsFamilyM(boardIC) ? 30000 : 13336; }

int GetMaxWorkRowBytes(int boardIC) { return GetMaxWorkWidthPix(boardIC) / 8; }
