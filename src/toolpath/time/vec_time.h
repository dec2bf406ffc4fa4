#pragma once
// The work-time estimate of vector commands: the record both estimators fill, the command
// reader they share, and the two estimators. Boards of type 0 are timed by the simple model
// (DoVectorsTime_Q4), the others by a replay of the controller's look-ahead planner
// (DoVectorsTime, toolpath/time/vec_planner.h). The source is the toolpath's active command
// list or a frame list (the contour trace).
//
// User-interface thread only; the record and the planner are global and not reentrant.

#include <cstdint>

#include "toolpath/model/vec_cmd.h"

class TFrameList;

struct TVecTime {
  // Sums are kept in double: a job of millions of moves adds milliseconds to hours, which a
  // float would round away.
  double TimeSec = 0;    // the estimated work time, seconds
  double LengthMkm = 0;  // length of all moves, micrometres
  float MaxFeed = 0;     // highest feed set (simple model) or reached (planner), um/s
  const TFrameList* Source = nullptr;  // null: the toolpath's list; null again after an estimate
  int NCmds = 0;
  int SpeedPercent = 100;
  int StartFeed = 0;  // feed in force at the range's first command, um/s
  int NAxes = 3;      // 2 (X, Y) in engraving, else 3
  double TimeMs = 0;
  double PauseMs = 0;  // reversal pauses
  int NPauses = 0;
  int MoveDelayMs = 0;  // rest an axis needs before it reverses
  int Feed = 0;         // current feed, um/s
  int NZeroMoves = 0;
  int LastZeroMove = 0;

  void Reset();
};

extern TVecTime gVecTime;

// Copies command index of the current source (gVecTime.Source) into cmd; 0 at or past NCmds or
// when the frame list cannot give it. In engraving a feed command of the toolpath carries the
// loaded layer's material feed.
int GetVecTimeCmd(int index, TVecCmd& cmd);
// Whether moves take the Z correction of the scanned surface: a scan grid with points and
// IsMillScanGridOn.
bool IsVecTimeZCorr();
// The feed override in percent: the loaded vector layer's material in engraving, else
// MillVOvrPercent.
int VecTimeOverride();
// The command count of the source: the frame list's or the toolpath's active list's.
int VecTimeSourceCount(const TFrameList* source);

// Simple model of board type 0: commands first..last (inclusive) of source (null: the
// toolpath) into gVecTime. Always 1.
int DoVectorsTime_Q4(int first, int last, const TFrameList* source);
// Time of one move in milliseconds at gVecTime's feed and override; adds its length.
double GetMoveTimeQ4(const TVecCmd& cmd);
// The planner model of the other boards: 1, or 0 after a planner error, which it shows.
int DoVectorsTime(int first, int last, const TFrameList* source);
