#pragma once
// The spindle-load record when none is installed: the base and the samples are dropped, and
// the base value is 0.

#include "document/seams/spindle_load_services.h"

class TNullSpindleLoadServices : public ISpindleLoadServices {
 public:
  int SetSpindleLoadBase(int percent) override;
  void AddSpindleLoadSample(const TSpindleLoadState& s) override;
  void DropSpindleLoad() override;
};
