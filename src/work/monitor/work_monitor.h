#pragma once
// Watching running work from the user-interface thread's idle passes: the ended command is
// finished, otherwise the worker's status is copied under the work lock and shown, the pause
// dialog and the "please wait" box are kept, the work state is saved for a resume and the tool
// is checked against the toolpath.

#include <cstdint>

#include "link/worker/work_status.h"

// The work part of the idle step: finish an ended command or poll a running one, then close a
// pause dialog left without work and run a pending reference check.
void OnIdleWorkStep();
void PollWorkStatus(bool final);
void OnWorkTickBmp(bool final, const TWorkStatus& st);
void OnWorkTickSGrid(bool final, const TWorkStatus& st);
void OnWorkTickVec(bool final, const TWorkStatus& st);
void OnWorkTickCont(bool final, const TWorkStatus& st);
void UpdateMovePos(bool final, const TWorkStatus& st);
void ShowPauseDlg(bool paused, bool final);
void RequestResume();
void ClearResumeFlags();
// A command starts: the saves and the length done of the command before it are forgotten, so
// that the new one saves its first frame and counts its own progress.
void ResetWorkMonitor();
// Points in mm: the displayed tool point and the segment's start and end.
void CheckToolOnToolpath(const double pt[3], const double p0[3], const double p1[3],
                         const TWorkStatus& st, bool back);
// 1014 for sub-states 12 and 30, else 107.
int GetStatusIconId(int16_t code);
void AddWorkTime(int64_t estimateMs, bool fold);

// The time rule: elapsed, remaining and total from the estimate, the accumulated and the
// running command's time (all ms).
struct TWorkTimes {
  int64_t Elapsed = 0;
  int64_t Remaining = 0;
  int64_t Total = 0;
  bool operator==(const TWorkTimes&) const = default;
};
TWorkTimes CalcWorkTimes(int64_t estimateMs, int64_t accumMs, int64_t runningMs);

// The time rule with the running command's estimate and time, shown on the information bar.
void ShowWorkTimes(int64_t estimateMs, int64_t runningMs);
// The done percentage of vector work: the length done of the toolpath's total, rounded half
// away from zero; 0 for a toolpath without length.
int32_t VecDonePercent(double doneMm, double totalMm);
