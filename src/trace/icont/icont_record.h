#pragma once
// The input contour taken with the machine: the points the operator adds with the machine's
// keys, in micrometres relative to the first point, and the events the link has queued but the
// user-interface thread has not taken yet. One record exists while the mode is on (gICont).
//
// Threads: the link queues events and reads NPointsPub on the work thread, and the window pops
// events and writes NPointsPub, each under the work lock; the link reaches gICont only under
// that lock, so the record is freed only under it (or once the command has ended). Every other
// field belongs to the user-interface thread.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/math/geometry.h"
#include "document/seams/input_contour_services.h"

// The controller's event codes.
constexpr int32_t C_IPT_ADD = ICONT_EV_ADD;
constexpr int32_t C_IPT_DEL = ICONT_EV_DELETE;
constexpr int32_t C_IPT_CLR = ICONT_EV_CLEAR;

// A new point closer than this to the last one in both X and Y is the same point (µm).
constexpr int32_t ICONT_MIN_POINT_DIST = 500;

struct TICont {
  TICont();

  std::vector<Txy> Points;  // µm relative to the first point
  int Cur = 0;              // the point the panel edits
  int NPointsPub = 0;       // the count the controller is told (work lock)
  int Cross = -1;           // the first segment crossing an earlier one, -1 none
  int MinX = 0, MinY = 0;   // µm
  int Width = 0, Height = 0;
  int OrgX = 0, OrgY = 0;  // the first point relative to the workpiece zero point, µm
  int TolX = 0, TolY = 0;  // 0.5 mm in motor steps: the link's tolerance of a repeated add
  // Events not yet taken; entry 0 is the newest (work lock).
  std::array<TIContEvent, ICONT_MAX_PENDING> Events{};
  int NEvents = 0;
};

extern std::unique_ptr<TICont> gICont;

// Queues the event as the newest; 0 when ICONT_MAX_PENDING events wait already, which leaves
// the queue as it was (the controller then keeps the event and no acknowledged one is lost).
int PushIContHeadPos(TICont& c, const TIContEvent& ev);
// Takes the oldest event into out; 0 when none waits.
int PopIContEvent(TICont& c, TIContEvent& out);
// Adds the position (µm relative to the workpiece zero point) as the last point and makes it
// the current one. The first point becomes the origin and (0, 0); 0 when the position lies
// within ICONT_MIN_POINT_DIST of the last point in both X and Y.
int AddIContPoint(TICont& c, int32_t x, int32_t y);
// Removes point i; the current point moves back with it, never below 0. 0 for a bad index.
int DeleteIContPoint(TICont& c, int i);
void ClearIContPoints(TICont& c);
// MinX, MinY, Width, Height and Cross from the points.
void UpdateIContBounds(TICont& c);
