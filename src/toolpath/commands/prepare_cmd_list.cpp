// Opening and closing the command list around a read: the generation starts from zero, and a
// finished list publishes its bounds, time and length and tells the operator what was loaded.

#include <cstdint>
#include <string>

#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/seams/bar_services.h"
#include "toolpath/commands/step_grid.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/time/q4_read.h"
#include "toolpath/time/vec_time.h"

namespace {

constexpr int kLoadedText = 522;        // "Toolpath loaded. Lines: %d, Vectors: %d, ..."
constexpr int kLoadedInchText = 590;    // "Toolpath is opened. Lines: %d, Vectors: %d, ..."

std::string LoadedText(int lines, int cmds, int64_t ms, double lengthMm) {
  const int64_t s = ms / 1000;
  const int h = static_cast<int>(s / 3600), m = static_cast<int>(s / 60 % 60),
            sec = static_cast<int>(s % 60);
  if (XOptions.IsInches)
    return FormatF(LoadStr(kLoadedInchText).c_str(), lines, cmds, h, m, sec, lengthMm / 25.4);
  return FormatF(LoadStr(kLoadedText).c_str(), lines, cmds, h, m, sec, lengthMm);
}

}  // namespace

void TToolpath::PrepareCmdList(bool begin) {
  if (begin) {
    IsTwoLevelZ = IsEngraveMode();
    for (int i = 0; i < 3; ++i) {
      Min[i] = Max[i] = 0;
      Acc[i] = 0;
      PosMkm[i] = PrevPosMkm[i] = 0;
    }
    ZMinCopy = ZMaxCopy = 0;
    LengthMm = 0;
    return;
  }

  for (int i = 0; i < 3; ++i) {
    Min[i] = StepsToMkm(Min[i], Step[i]);
    Max[i] = StepsToMkm(Max[i], Step[i]);
  }
  ZMinCopy = StepsToMkm(ZMinCopy, Step[2]);
  ZMaxCopy = StepsToMkm(ZMaxCopy, Step[2]);
  UpdateLineRange();
  // What the read joined stands for the estimate of the list it wrote, here.
  const TQ4ReadOffer offer(this == &gToolpath ? ReadTime.get() : nullptr);
  const bool whole = SetSelRange(SelFirstLine, SelLastLine, true, false, false) && SelFirstLine < 0;
  if (whole) {
    // Without a selection the selection covers the whole list: its figures are the list's, and
    // a long program is timed once.
    TimeMs = SelTimeMs;
    LengthMm = SelLengthMm;
    StartFeed = SelStartFeed;
  } else {
    StartFeed = GetVectorsTime(0, -1, TimeMs, &LengthMm) ? gVecTime.StartFeed : 0;
  }
  if (Layer >= 0 && gLayers)
    gLayers->SetLyrFramesDirty(Layer, static_cast<int32_t>(static_cast<uint32_t>(TimeMs)),
                               static_cast<int32_t>(TimeMs >> 32));
  BarServices().ShowDonePercent(0);
  Ui().SetStatusText(LoadedText(LineCount, CmdCount(), TimeMs, LengthMm));
}
