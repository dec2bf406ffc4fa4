#pragma once
// The information bar's answers to the document and the toolpath reader: a layer's work time in
// the total field, the total of all layers behind "Total time", a read's progress in the done
// field, a resumed job's feed override in the override edit. Nothing shows while the frame has no
// bar.

#include <functional>

#include "document/seams/bar_services.h"

class CKweltDlgBar;

class CQtBarServices final : public IBarServices {
 public:
  explicit CQtBarServices(std::function<CKweltDlgBar*()> bar) : Bar(std::move(bar)) {}

  void ShowWorkTime(int64_t ms) override;
  void SetWorkTimeLabel(const std::string& text) override;
  void ShowDonePercent(int percent) override;
  void ShowFeedOverride(int percent, bool fastFeed) override;

 private:
  std::function<CKweltDlgBar*()> Bar;
};
