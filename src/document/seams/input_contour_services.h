#pragma once
// What the work loop hands to the input-contour tool while an input-contour command (MCMD_ICONT)
// runs: the events the operator makes at the machine (add a point, delete the last, clear all).
// The tool is shared with the user-interface thread: the callers hold the work lock around every
// call. The input-contour record answers (trace/icont/icont_services.h, installed by
// InstallCoreServices); the do-nothing version (null/core/null_input_contour_services.h) answers
// for a core used without it: no tool is open. The edge scan's points go through
// edge_scan_services.h.

#include <cstdint>
#include <vector>

// Event codes of the input contour, as the controller reports them in the state's detail word.
enum : int32_t { ICONT_EV_ADD = 64, ICONT_EV_DELETE = 65, ICONT_EV_CLEAR = 66 };
// Events the tool holds before it takes them.
constexpr int ICONT_MAX_PENDING = 3;

struct TIContEvent {
  int32_t Code = 0;
  int32_t X = 0, Y = 0;  // motor steps
  bool operator==(const TIContEvent&) const = default;
};

class IInputContourServices {
 public:
  virtual ~IInputContourServices() = default;
  // The input-contour tool is open.
  virtual bool HasInputContour() = 0;
  // How close, in steps on x and on y, a new point may lie to a pending one to count as the same.
  virtual void GetIContTolerance(int32_t& dx, int32_t& dy) = 0;
  // The pending events in slot order, the lowest slot first.
  virtual std::vector<TIContEvent> GetIContPending() = 0;
  // Queues an event; false, with the queue as it was, when ICONT_MAX_PENDING are pending.
  virtual bool PushIContHeadPos(const TIContEvent& ev) = 0;
  // The point count the tool publishes for the controller.
  virtual int32_t GetIContPointCount() = 0;
};

extern IInputContourServices* gInputContourServices;

// The installed services, or the do-nothing ones.
IInputContourServices& InputContourServices();
