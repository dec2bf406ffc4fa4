#pragma once
// The main frame's bars until they show work times (docs/stand-ins.md): nothing is shown.

#include "document/seams/bar_services.h"

class TNullBarServices : public IBarServices {
 public:
  void ShowWorkTime(int64_t ms) override;
  void SetWorkTimeLabel(const std::string& text) override;
  void ShowDonePercent(int percent) override;
};
