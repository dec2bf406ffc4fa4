/*
 * Turns the state of the shared trace set into two texts for the status bar. Both read the set
 * under its lock, and their wording comes from the string table. The pane text combines the trace
 * with a preview progress handed in by the caller, while the cells text depends on the trace
 * alone.
 */
#include "trace/thread/trace_status_text.h"

#include <cstdint>
#include <cstdio>
#include <mutex>

#include "common/texts/string_table.h"
#include "document/layers/layer.h"
#include "trace/frame_set.h"
#include "trace/trace_kinds.h"

namespace {

constexpr int kCellsOn = 114;
constexpr int kCellsOff = 115;
constexpr int kBlank = 924;
constexpr int kReady = 926;

}  // namespace

std::string FormatTracePaneText(int previewPercent, bool previewReady) {
  int state = TRS_NONE;
  {
    std::lock_guard lock(gFrameSet.Lock);
    state = gFrameSet.State;
  }
  const bool previewIdle = previewPercent <= 0 && !previewReady;
  // Percentages appear as soon as either side has something to show, so a ready trace beside an
  // idle preview still gets the T and S form.
  if (state == TRS_NONE && previewIdle) return LoadStr(kBlank);
  if (state == TRS_READY && previewReady) return LoadStr(kReady);
  char text[64];
  std::snprintf(text, sizeof text, "T:%d%% S:%d%%", gFrameSet.GetDonePercent(), previewPercent);
  return text;
}

std::string FormatCellsInfo(int slot) {
  std::lock_guard lock(gFrameSet.Lock);
  const TFrameSet& s = gFrameSet;
  if (s.State != TRS_READY || !s.Layer || s.Layer->Slot != slot) return {};
  if (!s.IsCells) return LoadStr(kCellsOff);
  const auto saved = static_cast<int64_t>(s.SavedMs);
  // A saving of 5,025,000 ms is 5025 s, which the divisions below split into 1 h, 23 min and 45 s.
  const int64_t seconds = saved / 1000;
  const int percent = s.TimeMs > 0 ? static_cast<int>(s.SavedMs * 100 / s.TimeMs) : 0;
  char text[256];
  // The format is loaded at run time, so string 114 must take these five values in this order:
  // lines, hours, minutes, seconds, percent.
  std::snprintf(text, sizeof text, LoadStr(kCellsOn).c_str(), s.Lists[TR_BMP].GetLineCount(),
                static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60), percent);
  return text;
}
