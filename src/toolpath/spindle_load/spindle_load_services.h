#pragma once
// The spindle-load record's answers to the work loop and to the document's close of the milling
// data (document/seams/spindle_load_services.h).

#include "document/seams/spindle_load_services.h"

class TSpindleLoadServices final : public ISpindleLoadServices {
 public:
  int SetSpindleLoadBase(int base) override;
  void AddSpindleLoadSample(const TSpindleLoadState& s) override;
  void DropSpindleLoad() override;
};
