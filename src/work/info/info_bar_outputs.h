#pragma once
// What running work shows on the information bar and in the status bar. Every write compares
// with the text shown first; nothing happens without an information bar.

#include <cstdint>

// Elapsed (1020 hours and minutes, 1026 seconds), remaining (1023) and total (1036) time in ms;
// the total counts a started minute whole. -1 leaves a field unchanged.
void ShowWorkTime(int64_t elapsedMs, int64_t remainingMs, int64_t totalMs);
// Zero times; the worker's link-error count starts again from 0, except in endless milling.
void ResetWorkDisplay();
// 0..100 into 1013.
void SetWorkPercent(int32_t percent);
// mm/s, at most 500, into 1590: mm/min in the milling mode.
void ShowFeed(double feed);
// The feed override changed: running work sends it to the controller; otherwise the feed of
// the toolpath's current line is shown.
void ShowLineFeed();
// mm, in the display unit into 1010, 1015 and 1038.
void ShowWorkValues(double x, double y, double third);
// The frame (1025), with the pass of a repeat pass.
void UpdateInfoBarItems(int32_t frame);
// 1043.
void ShowRsErrCount(int32_t count);
// point: display X, Y, Z steps and the status's fourth controller value; a frame below 0 leaves
// the frame shown; drawn asks the mill 3D view to move its tool there.
void ShowWorkPos(int32_t frame, const int32_t point[4], bool drawn);
// The cells line of the current layer's ready raster trace in the status bar.
void ShowCellsInfo();
