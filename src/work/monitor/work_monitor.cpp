/*
 * Gives the monitor's entry points bodies that change no state; the two with a result return
 * constants, 107 for any code and times that are all zero.
 */
#include "work/monitor/work_monitor.h"

void OnIdleWorkStep() {}
void PollWorkStatus(bool) {}
void OnWorkTickBmp(bool, const TWorkStatus&) {}
void OnWorkTickSGrid(bool, const TWorkStatus&) {}
void OnWorkTickVec(bool, const TWorkStatus&) {}
void OnWorkTickCont(bool, const TWorkStatus&) {}
void UpdateMovePos(bool, const TWorkStatus&) {}
void ShowPauseDlg(bool, bool) {}
void RequestResume() {}
void ClearResumeFlags() {}
void CheckToolOnToolpath(const double*, const double*, const double*, const TWorkStatus&, bool) {}
int GetStatusIconId(int16_t) { return 107; }
void AddWorkTime(int64_t, bool) {}
TWorkTimes CalcWorkTimes(int64_t, int64_t, int64_t) { return {}; }
