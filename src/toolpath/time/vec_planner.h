#pragma once
// The controller's look-ahead planner replayed on the PC for the work-time estimate of boards
// of a nonzero type. Commands flow through four stages: read into a buffer of 20, built into
// segments of a ring of 100, planned (the junction speed to the previous segment, with a
// backward pass that keeps every segment able to slow down in time) and profiled (the speed
// profile of a segment and its time). Everything lives in fixed storage: a toolpath of any
// length is timed in one pass without allocating.
//
// Units: lengths in 1/16000 mm, speeds in um/s, accelerations in mm/s^2.

#include <cstdint>

constexpr int PLAN_RING = 100;
constexpr int PLAN_BUF = 20;
constexpr int PLAN_FRAMES = 6;
// At least this many planned segments lie ahead of the profiler before it profiles.
constexpr int PLAN_AHEAD = 20;
// Free slots the build stage keeps ahead of the executed segment.
constexpr int PLAN_FREE = 22;
constexpr int32_t PLAN_EMPTY = static_cast<int32_t>(0x80000001u);
// The feed of special segments and of the start segment.
constexpr int32_t PLAN_SPECIAL_FEED = 2000000;
// Added to the current feed while it is the rapid feed.
constexpr int32_t PLAN_RAPID = 0x10000000;
// Speeds closer than this count as equal.
constexpr double PLAN_SAME_V = 75;
// Above this speed a segment that turns starts after a delay.
constexpr double PLAN_TURN_V = 4000;

// Segment flags.
enum : int32_t {
  SEG_NO_SHARED_AXIS = 0x4,
  SEG_TURN = 0x8,
  SEG_DELAY = 0x10,
  SEG_ACC = 0x20,
  SEG_CRUISE = 0x40,
  SEG_DEC = 0x80,
  SEG_PHASES = 0xF0,
  SEG_SHORT = 0x100,
  SEG_MEDIUM = 0x200,
  SEG_LONG = 0x400,
  SEG_CLASSES = 0x700,
  SEG_KEEP_START_V = 0x8000,
  SEG_RAPID = PLAN_RAPID,
  SEG_SPECIAL = 0x40000000,
};

// Planner error codes shown as "Tool trajectory calculation error, code %d".
enum : int {
  PLAN_ERR_NO_EXEC = 1,
  PLAN_ERR_NO_PREV = 5,
  PLAN_ERR_NOT_PLANNED = 6,
  PLAN_ERR_NO_CLASS = 7,
  PLAN_ERR_NO_STEPS = 8,
  PLAN_ERR_NOT_SPECIAL = 9,
  PLAN_ERR_PLANNED_TWICE = 10,
  PLAN_ERR_NO_AXIS = 15,
  PLAN_ERR_CAUGHT_UP = 16,
  PLAN_ERR_NO_PHASE = 17,
  PLAN_ERR_PROFILED_TWICE = 18,
  PLAN_ERR_LENGTH = 19,
  PLAN_ERR_DELAY_CRUISE = 20,
  PLAN_ERR_LONG_NO_CRUISE = 21,
  PLAN_ERR_ACC_DEC = 22,
  PLAN_ERR_DEC_ACC = 23,
  PLAN_ERR_DELAY_TOO_LONG = 24,
  PLAN_ERR_SHORT_CRUISE = 25,
  PLAN_ERR_NO_STOP = 26,
  PLAN_ERR_PROFILED_LOWERED = 34,
};

// The stop codes: programmed pause, optional pause, program end, end and rewind.
bool IsPlanStopCode(int code);

struct TPlanSeg {
  int32_t Cmd = PLAN_EMPTY;  // source command; -1 the start segment
  int32_t Flags = 0;
  int32_t Delta[3] = {};  // move: steps per axis; special: code, value, parameter
  int32_t Len[3] = {};    // move: Delta x step length
  double L = 0;
  double Acc = 0;
  int32_t Feed = 0;
  double EndV = -1;     // the junction speed to the next segment; -1 not planned
  double CornerV = -1;  // the junction limit before the feeds; -1 not computed

  bool IsEmpty() const { return Cmd == PLAN_EMPTY; }
  bool IsSpecial() const { return (Flags & SEG_SPECIAL) != 0; }
  bool IsStop() const { return IsSpecial() && IsPlanStopCode(Delta[0]); }
};

// One buffered command: its deltas, or for a special code and parameter in dx, value in dy.
struct TPlanCmd {
  int16_t Dx = 0, Dy = 0, Dz = 0;
};

struct TPlanFrame {
  int32_t Cmd = PLAN_EMPTY;
  int Seg = -1;
};

struct TVecPlanner {
  // ---- Constants of the full initialisation ----
  int Clock = 24000;
  int NAxes = 3;
  int32_t Step[3] = {};
  double StepV[3] = {};   // the speed from which an axis stops within one step
  double VStart[3] = {};
  double VMax = 0, VMin = 0;
  int32_t MaxStep = 0;
  double Ramp2 = 0, Ramp4 = 0, Ramp16 = 0;
  int PlanPercent = 100;
  bool OvrRapid = false;

  // ---- Reading ----
  int FirstCmd = 0, LastCmd = 0;
  bool EndAfterLast = false;
  int NextRead = 0;
  bool ReadDone = false, BufReady = false;
  int BufFirst = 0, BufCount = 0;
  TPlanCmd Buf[PLAN_BUF];

  // ---- Building ----
  int32_t CurFeed = 0;
  bool TwoPos = false;  // two-level Z position; has no effect on the time

  // ---- The ring ----
  TPlanSeg Ring[PLAN_RING];
  int ExecPos = 0, ProfPos = 1, PlanPos = 1, PrevPlanned = 0, WritePos = 1;
  TPlanFrame Frames[PLAN_FRAMES];
  int FramePos = PLAN_FRAMES - 1;

  // ---- Flags and result ----
  bool EndPlanned = false, ProfDone = false;
  int ExecState = 0;  // 1 running, 2 executing a special, 3 executing a move, 0 finished
  int ErrCode = 0;

  // ---- The segment being profiled ----
  double Vstart = 0, Vend = 0, Vpeak = 0, SLen = 0;
  double SDelay = 0, SAcc = 0, SCruise = 0, SDec = 0;

  // Keeps the first error only.
  void SetError(int code) {
    if (!ErrCode) ErrCode = code;
  }
  static int Next(int pos) { return pos + 1 == PLAN_RING ? 0 : pos + 1; }
  static int Prev(int pos) { return pos == 0 ? PLAN_RING - 1 : pos - 1; }
};

extern TVecPlanner gVecPlanner;

// ---- Initialisation and shared rules (plan_rules.cpp) ----
// Full initialisation (restart false) or the restart after a programmed pause.
void InitVecPlanner(bool restart);
double VecLength(const int32_t len[3]);
double RampDist(double va, double vb, double a);
// Lowers value so that no axis component of the segment's direction exceeds its limit.
double LimitByAxes(double value, TPlanSeg& seg, const int limits[3]);
double GetSegSpeed(const TPlanSeg& seg);
int ClassifySeg(TPlanSeg& seg, int32_t refFlags, double v, double b, bool store);
bool IsPlanAhead();

// ---- Stages 1 and 2 (plan_read_build.cpp) ----
void ReadVecCmds();
void BuildPlanSegs();

// ---- Stage 3 (plan_junction.cpp) ----
int PlanNextSeg();
int GetPrevPlanned();
void PropagateEndV(int pos);

// ---- Stage 4 (plan_profile.cpp, plan_profile_shapes.cpp) ----
int ProfileNextSeg();
void MakeShortProfile(TPlanSeg& seg, int32_t prevFlags);
void MakeMediumProfile(TPlanSeg& seg, int32_t prevFlags, double rest);
void MakeLongProfile(TPlanSeg& seg, int32_t prevFlags);
void CancelDelay(TPlanSeg& seg, double& rest);
void FinishSpecialSeg();

// Phases of a profile, in the order they run.
enum : int { PHASE_DELAY = 0, PHASE_ACC = 1, PHASE_CRUISE = 2, PHASE_DEC = 3, PHASE_COUNT = 4 };
// Splits the segment's deltas over the phases of the distances dist (length units): a phase
// whose distance rounds to 0 gets no steps, the remainder phase (cruise, else delay, else
// decelerate) what the others left, so the steps of all phases add up to the deltas. Returns
// the number of phases with a distance.
int SplitPhaseSteps(const TPlanSeg& seg, const double dist[PHASE_COUNT],
                    int32_t steps[PHASE_COUNT][3]);
