/*
 * Keeps the contour's points and a fixed-size event queue. Events enter at entry 0 and leave from
 * the highest used entry, so they come out in order of arrival. Adding, deleting or clearing
 * points leaves the bounds and the crossing as they were; UpdateIContBounds has to run afterwards
 * to bring them up to date.
 */
#include "trace/icont/icont_record.h"

#include <algorithm>
#include <cstdlib>

#include "common/units/step_units.h"
#include "common/motion/step_dividers.h"
#include "trace/workpiece/contour_crossing.h"

namespace {

constexpr double kIContTolMm = 0.5;
// How far the points array grows at a time.
constexpr size_t kIContGrowBy = 1024;

}  // namespace

std::unique_ptr<TICont> gICont;

TICont::TICont()
    : TolX(MmToSteps(AXIS_X, kIContTolMm)), TolY(MmToSteps(AXIS_Y, kIContTolMm)) {}

int PushIContHeadPos(TICont& c, const TIContEvent& ev) {
  if (c.NEvents >= ICONT_MAX_PENDING) return 0;
  // Runs from the top down so that no entry is overwritten before it has moved up.
  for (int i = ICONT_MAX_PENDING - 1; i > 0; --i) c.Events[i] = c.Events[i - 1];
  c.Events[0] = ev;
  ++c.NEvents;
  return 1;
}

int PopIContEvent(TICont& c, TIContEvent& out) {
  if (c.NEvents <= 0) return 0;
  --c.NEvents;
  out = c.Events[c.NEvents];
  c.Events[c.NEvents].Code = 0;
  return 1;
}

int AddIContPoint(TICont& c, int32_t x, int32_t y) {
  Txy p{0, 0};
  if (c.Points.empty()) {
    c.OrgX = x;
    c.OrgY = y;
  } else {
    p = {x - c.OrgX, y - c.OrgY};
    const Txy& last = c.Points.back();
    if (std::abs(p.x - last.x) < ICONT_MIN_POINT_DIST &&
        std::abs(p.y - last.y) < ICONT_MIN_POINT_DIST)
      return 0;
  }
  if (c.Points.size() == c.Points.capacity()) c.Points.reserve(c.Points.size() + kIContGrowBy);
  c.Points.push_back(p);
  c.Cur = static_cast<int>(c.Points.size()) - 1;
  return 1;
}

int DeleteIContPoint(TICont& c, int i) {
  if (i < 0 || i >= static_cast<int>(c.Points.size())) return 0;
  c.Points.erase(c.Points.begin() + i);
  // With Cur 3, deleting point 1 gives 2, the same point under its new index; deleting point 3
  // itself selects the one before it.
  if (c.Cur >= i) c.Cur = std::max(c.Cur - 1, 0);
  return 1;
}

void ClearIContPoints(TICont& c) {
  // The swap gives the memory back, which clear() would not.
  std::vector<Txy>().swap(c.Points);
  c.Cur = 0;
}

void UpdateIContBounds(TICont& c) {
  c.MinX = c.MinY = c.Width = c.Height = 0;
  if (!c.Points.empty()) {
    int maxX = c.Points[0].x, maxY = c.Points[0].y;
    c.MinX = maxX;
    c.MinY = maxY;
    for (const Txy& p : c.Points) {
      c.MinX = std::min(c.MinX, p.x);
      c.MinY = std::min(c.MinY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
    c.Width = maxX - c.MinX;
    c.Height = maxY - c.MinY;
  }
  c.Cross = FindContourSelfCrossing(c.Points);
}
