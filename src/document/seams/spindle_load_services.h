#pragma once
// What the work loop hands to the spindle-load record of a milling job: the load base the
// controller reports and the states of the running job. The record is not built yet
// (docs/stand-ins.md); without the core's stand-in the do-nothing version
// (null/null_spindle_load_services.h) answers the same.

#include <cstdint>

// A controller state as the spindle-load record takes it: the position in steps, the load
// reading and the index of the command being milled.
struct TSpindleLoadState {
  int32_t X = 0, Y = 0, Z = 0;
  int32_t Load = 0;
  int32_t Index = 0;
};

class ISpindleLoadServices {
 public:
  virtual ~ISpindleLoadServices() = default;
  // The spindle-load base the controller reported, in per cent of the inverter's reference;
  // the base value that results.
  virtual int SetSpindleLoadBase(int percent) = 0;
  // A state of the running milling job for the spindle-load record.
  virtual void AddSpindleLoadSample(const TSpindleLoadState& s) = 0;
};

extern ISpindleLoadServices* gSpindleLoadServices;

// The installed services, or the do-nothing ones.
ISpindleLoadServices& SpindleLoadServices();
