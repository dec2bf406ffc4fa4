#pragma once
// What running work shows on the information bar and in the status bar. Every write compares
// with the text shown first; nothing happens without an information bar.

#include <cstdint>

// -1 leaves a field unchanged.
void ShowWorkTime(int64_t elapsedMs, int64_t remainingMs, int64_t totalMs);
void ResetWorkDisplay();
void SetWorkPercent(int32_t percent);
// mm/s.
void ShowFeed(double feed);
void ShowLineFeed();
// mm.
void ShowWorkValues(double x, double y, double third);
void UpdateInfoBarItems(int32_t frame);
void ShowRsErrCount(int32_t count);
// point: display X, Y, Z steps and the status's fourth controller value.
void ShowWorkPos(int32_t frame, const int32_t point[4], bool drawn);
void ShowCellsInfo();
