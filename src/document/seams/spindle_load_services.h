#pragma once
// What the work loop hands to the spindle-load record of a milling job: the load base the
// controller reports and the states of the running job; and the record dropped with the
// milling data. The record (toolpath/spindle_load/) answers; without it the do-nothing version
// (null/core/null_spindle_load_services.h) keeps nothing.

#include <array>
#include <cstdint>

// A controller state as the spindle-load record takes it: the position in steps, the load
// reading and the index of the command being milled, with the job's workpiece zero point in
// steps.
struct TSpindleLoadState {
  int32_t X = 0, Y = 0, Z = 0;
  int32_t Load = 0;
  int32_t Index = 0;
  std::array<int32_t, 3> Zero{};
};

class ISpindleLoadServices {
 public:
  virtual ~ISpindleLoadServices() = default;
  // The base load the controller reported at the start of milling; the base that results.
  virtual int SetSpindleLoadBase(int base) = 0;
  // A state of the running milling job for the spindle-load record.
  virtual void AddSpindleLoadSample(const TSpindleLoadState& s) = 0;
  // The milling data are dropped: so is the record.
  virtual void DropSpindleLoad() = 0;
};

extern ISpindleLoadServices* gSpindleLoadServices;

// The installed services, or the do-nothing ones.
ISpindleLoadServices& SpindleLoadServices();
