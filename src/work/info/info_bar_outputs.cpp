#include "work/info/info_bar_outputs.h"

void ShowWorkTime(int64_t, int64_t, int64_t) {}
void ResetWorkDisplay() {}
void SetWorkPercent(int32_t) {}
void ShowFeed(double) {}
void ShowLineFeed() {}
void ShowWorkValues(double, double, double) {}
void UpdateInfoBarItems(int32_t) {}
void ShowRsErrCount(int32_t) {}
void ShowWorkPos(int32_t, const int32_t*, bool) {}
void ShowCellsInfo() {}
