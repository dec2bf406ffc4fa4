// Emptying the toolpath before a read or when the document closes, with the step sizes and the
// fast plunge level taken afresh from the configuration.

#include <algorithm>

#include "common/frame/main_frame.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "toolpath/model/toolpath.h"

namespace {

constexpr int kStepsWithoutFrame[3] = {200, 100, 100};

void FreeBlock(TLineBlock& b) {
  b.Clear();
  std::vector<char>().swap(b.Text);
  std::vector<TGWords>().swap(b.Words);
  std::vector<TGSpan>().swap(b.Spans);
}

}  // namespace

void TToolpath::Reset(bool freeCaches, bool keepFile) {
  for (int slot = 0; slot < 3; ++slot) {
    if (gMainFrame) {
      const int step = slot == 0 ? XOptions.StepX : slot == 1 ? XOptions.StepY : XOptions.StepZ;
      // A configuration without a step would divide by zero everywhere below.
      Step[slot] = std::max(1, step >> GetAxisNibble(XOptions.HStep, slot));
    } else {
      Step[slot] = kStepsWithoutFrame[slot];
    }
  }
  StepMkmX = std::max(1, Step[0] / 16);
  StepMkmY = std::max(1, Step[1] / 16);
  MinStepMkm = std::min(StepMkmX, StepMkmY);
  CurveTol = *std::max_element(Step, Step + 3) / 16.0;

  FileSize = 0;
  LineCount = 0;
  MaxBlockText = 0;
  IsWordsLineParsed = false;
  CurLine = -1;
  NArcs = NSplines = NZWithXyMoves = NSpindleCodes = 0;
  std::fill(Min, Min + 3, 0);
  std::fill(Max, Max + 3, 0);
  ZMinCopy = ZMaxCopy = 0;
  LengthMm = 0;
  TimeMs = 0;
  StartFeed = 0;
  std::fill(GridPos, GridPos + 3, 0);
  std::fill(LineEnd, LineEnd + 3, 0);
  CurFeed = 0;
  std::fill(Acc, Acc + 3, 0);
  std::fill(PosMkm, PosMkm + 3, 0);
  IsRapid = false;
  std::fill(PrevPosMkm, PrevPosMkm + 3, 0);
  PrevRapid = false;
  IsTwoLevelZ = false;

  FastPlungeZ = G_NONE;
  if (XOptions.Mode == MD_MILL && XOptions.IsMillFastZPlunge)
    FastPlungeZ = LenToSteps(int64_t{XOptions.MillFastZPlungeGapMkm} * 16, 2) * Step[2];

  if (!keepFile) {
    SelFirstLine = SelLastLine = SelFirstCmd = SelLastCmd = -1;
    SelSpare[0] = SelSpare[1] = -1;
    Layer = -1;
    File.reset();
    FilePath.clear();
  }
  SelTimeMs = 0;
  SelLengthMm = 0;
  SelStartFeed = 0;
  ReadTime.reset();
  // The command and snapshot files stay for the next read to write over: the same program read
  // again finds its commands there and leaves them be, and a new one grows the file only by
  // what it needs beyond them.
  States.Close(false);
  Cmds.Close(false);
  SurfCmds.CloseDelete();
  ActiveList = &Cmds;
  Points.clear();
  UpdateLineRange();
  // A block cached from the file before says nothing of the one read next.
  for (TLineBlock* b : {&LineCache[0], &LineCache[1], &ViewCache[0], &ViewCache[1]}) {
    if (freeCaches)
      FreeBlock(*b);
    else
      b->Clear();
  }
  if (freeCaches) std::vector<Txy>().swap(Points);
  Attr = TGFileAttr{};
}
