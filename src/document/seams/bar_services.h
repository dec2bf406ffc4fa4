#pragma once
// What the work times ask of the main frame's bars: the information bar shows a layer's work
// time, its "Total time" button the total; a resumed milling job's feed override shows in its
// override edit. Without a main frame the do-nothing version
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
  // The milling feed override's edit shows the percent and its "Fast Feed" box the flag;
  // where there is no bar nothing shows.
  virtual void ShowFeedOverride(int /*percent*/, bool /*fastFeed*/) {}
};

extern IBarServices* gBarServices;

// The installed services, or the do-nothing ones.
IBarServices& BarServices();
