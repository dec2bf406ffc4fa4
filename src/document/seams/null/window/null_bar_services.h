#pragma once
// The bars without a main frame (docs/stand-ins.md, "Without a window"): nothing is shown.

#include "document/seams/bar_services.h"

class TNullBarServices : public IBarServices {
 public:
  void ShowWorkTime(int64_t ms) override;
  void SetWorkTimeLabel(const std::string& text) override;
  void ShowDonePercent(int percent) override;
};
