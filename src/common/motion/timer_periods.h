#pragma once
// The controller executes a feed as the period of one motor step, counted in ticks of its
// timer: 25000 ticks per millisecond on board family M (BoardIC 1), 24000 on the other family
// and without a main frame. Periods lie between 0.01 ms (family M) or 0.0375 ms and 80 ms.
// Impact frequencies are in 0.1 Hz, feeds in mm per minute, step lengths in 1/16000 mm.
// Everything here uses the board of the main frame's options, unless a board is given: a machine
// command's thread gives the board of its own options.

constexpr int TIMER_CLOCK_M = 25000;
constexpr int TIMER_CLOCK_K = 24000;

// The board family in force: XOptions' BoardIC, 0 without a main frame.
int GetMainBoardIC();
// Ticks per millisecond of a board family.
int GetTimerClock(int boardIC);
// The shortest and the longest step period of a board family, in ticks (truncated).
int GetMinTimerPeriod(int boardIC);
int GetMaxTimerPeriod(int boardIC);

int MsToTimerTicks(int ms);
// The same on the given board rather than the main frame's.
int MsToTimerTicks(int ms, int boardIC);
// Timer period of one step of the given length at the feed, without clamping:
// round(C × s × 60 / (v × 16)) in single precision, half away from zero; 0 for a feed of 0 or
// less. The conversion is its own inverse: a period in gives the feed of that period.
int FeedToTimerRaw(int feed, int stepLen);
// The same with the clock of a given board rather than the main frame's.
int FeedToTimerRawAt(int clock, int feed, int stepLen);
// The period of one step at the feed, clamped to the board's shortest and longest period.
// A feed of 0 or less gives the longest period.
int FeedToTimerPeriod(int feed, int stepLen);
int FeedToTimerPeriod(int feed, int stepLen, int boardIC);
// FeedToTimerRaw of the value, kept between the feeds of the longest and the shortest period.
int PeriodToSpeedClamped(int value, int stepLen);
int PeriodToSpeedClamped(int value, int stepLen, int boardIC);
// round(C × c × 10000 / (a × b)) in single precision: with a period a, a raster step b and a
// motor step c, the dot frequency of one raster step per period.
int SpeedToTimerPeriod(int a, int b, int c);
int SpeedToTimerPeriod(int a, int b, int c, int boardIC);

// The dot frequency of a feed at a raster step, and back.
int FeedToFreq(int feed, int step);
int FreqToFeed(int freq, int step);

// The widest work area the controller accepts: in pixels, and in row bytes of 8 pixels.
int GetMaxWorkWidthPix();
int GetMaxWorkRowBytes();
// The same on the given board.
int GetMaxWorkWidthPix(int boardIC);
int GetMaxWorkRowBytes(int boardIC);
