#pragma once
// What the work times ask of the main frame's bars: the information bar shows a layer's work
// time, its "Total time" button the total. Without a main frame the do-nothing version
// (null/null_bar_services.h) shows nothing.

#include <cstdint>
#include <string>

class IBarServices {
 public:
  virtual ~IBarServices() = default;
  // Shows a layer's estimated work time on the information bar.
  virtual void ShowWorkTime(int64_t ms) = 0;
  // The dialog bar's time label shows its caption followed by the text.
  virtual void SetWorkTimeLabel(const std::string& text) = 0;

  // The information bar's done field (0..100): a toolpath read shows its progress there.
  virtual void ShowDonePercent(int percent) = 0;
};

extern IBarServices* gBarServices;

// The installed services, or the do-nothing ones.
IBarServices& BarServices();
