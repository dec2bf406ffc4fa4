#pragma once
// Stands in for the spindle-load record until it is built (docs/stand-ins.md): the base and
// the samples the working-state exchange hands over are dropped, and the base value is 0.
// InstallCoreServices installs it.

#include "document/seams/spindle_load_services.h"

class TSpindleLoadStandIn final : public ISpindleLoadServices {
 public:
  int SetSpindleLoadBase(int percent) override;
  void AddSpindleLoadSample(const TSpindleLoadState& s) override;
};
