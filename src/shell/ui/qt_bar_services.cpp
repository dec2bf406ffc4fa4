/*
 * Forwards work time, progress and feed to the information bar. Bar is called anew each time, so
 * while it gives null the call does nothing.
 */
#include "shell/ui/qt_bar_services.h"

#include "views/ui/info_bar.h"
#include "work/info/info_bar_outputs.h"

void CQtBarServices::ShowWorkTime(int64_t ms) {
  if (Bar()) ::ShowWorkTime(-1, -1, ms);
}

void CQtBarServices::SetWorkTimeLabel(const std::string& text) {
  if (CKweltDlgBar* bar = Bar()) bar->SetTotalTimeText(text);
}

void CQtBarServices::ShowDonePercent(int percent) {
  if (Bar()) SetWorkPercent(percent);
}

void CQtBarServices::ShowFeedOverride(int percent, bool fastFeed) {
  if (CKweltDlgBar* bar = Bar()) bar->ShowFeedOverride(percent, fastFeed);
}
