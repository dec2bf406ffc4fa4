/*
 * Decides when the engraved look of the current layer is computed again, runs and stops the thread
 * that computes it, and reports its progress. A request leaves a mark in Dirty; StartStonePreview
 * uses it up, records under Lock what the run reads, and launches ThreadBody, which publishes the
 * outcome of RunStonePreview. Stopping is cooperative: StopFlag is raised and the run has to
 * notice it. A finished thread is joined before the fields are cleared or another thread takes its
 * place.
 */
#include "document/stone_preview/stone_preview.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/frame/clock.h"
#include "common/frame/message_boxes.h"
#include "common/frame/state_queries.h"
#include "common/options/options_record.h"
#include "common/system/thread_priority.h"
#include "common/texts/caption_ids.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer.h"
#include "document/layers/layer_table.h"
#include "raster/material/ramp_services.h"

TStonePreview gStonePreview;

namespace {

constexpr uint32_t kPollMs = 100;
constexpr int kPolls = 50;
constexpr int kMsgCannotStop = 61250;

std::string TempFile(const char* name, const std::string CKweltDoc::*docName) {
  if (gDoc) return gDoc->*docName;
  std::string file = name;
  MakeCfgFileName(file);
  return GetDataPath(file);
}

TLayer* CurrentLayer() {
  if (!gLayers || gLayers->CurSlot < 0 || gLayers->CurSlot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(gLayers->CurSlot);
}

// The thread of a run that has ended is joined, so that no thread outlives its run.
void JoinEndedThread(TStonePreview& p) {
  {
    std::lock_guard lock(p.Lock);
    if (p.ThreadRuns) return;
  }
  // ThreadRuns is cleared under the lock as the last work of ThreadBody, so this join waits only
  // for the thread function to return.
  if (p.Thread.joinable()) p.Thread.join();
}

void ThreadBody() {
  SetLowestThreadPriority();
  const int done = RunStonePreview(gStonePreview);
  // The long run goes on without the lock. Its outcome is set in one locked step, so whoever sees
  // SP_DONE or SP_FAILED also finds ThreadRuns false and can join.
  std::lock_guard lock(gStonePreview.Lock);
  if (done) gStonePreview.IsFresh = 1;
  gStonePreview.ThreadRuns = false;
  gStonePreview.State = done ? SP_DONE : SP_FAILED;
}

// The current layer may be previewed: engraving mode with the preview allowed, its picture
// open and loaded, and its material has the table of the machine's curve.
TLayer* PreviewableLayer() {
  if (!IsEngraveMode() || !XOptions.IsExtViewEnable) return nullptr;
  TLayer* l = CurrentLayer();
  if (!l || !l->Img.IsMapped() || (l->Flags & LF_LOADING) != 0) return nullptr;
  return l->Material.HasMaterialTable() ? l : nullptr;
}

}  // namespace

// Destroying a std::thread that is still joinable ends the program, hence the join here.
TStonePreview::~TStonePreview() {
  if (!Thread.joinable()) return;
  StopFlag = 1;
  Thread.join();
}

int TStonePreview::GetProgress() {
  std::lock_guard lock(Lock);
  const int total = std::max(1, TotalPhases);
  // With 6 phases, 2 of them done and the third at 50 percent, this gives (200 + 50) / 6 = 41.
  Percent = std::min(100, (DonePhases.load() * 100 + PartPercent.load()) / total);
  return State;
}

void TStonePreview::Reset() {
  // The join comes first because JoinEndedThread takes the same non-recursive mutex.
  JoinEndedThread(*this);
  std::lock_guard lock(Lock);
  State = SP_IDLE;
  StopFlag = 0;
  IsFresh = 0;
  DonePhases = 0;
  PartPercent = 0;
  Percent = 0;
  FirstFile.clear();
  SecondFile.clear();
  Layer = nullptr;
  Picture.AttachFile(nullptr);
  WorkImgPath.clear();
  UseWorkingPicture = 0;
  MtMode = 0;
  AmpRaster = 0;
  Dirty = SP_CLEAN;
  TotalPhases = 1;
  IsCombined = 1;
  Preview.AttachFile(nullptr);
}

void StartStonePreview() {
  TStonePreview& p = gStonePreview;
  if (p.Dirty == SP_CLEAN || IsStone()) return;
  const int dirty = p.Dirty;
  // The mark is used up even when no layer can be previewed; while IsStone() holds, the return
  // above keeps it for a later call.
  p.Dirty = SP_CLEAN;
  TLayer* l = PreviewableLayer();
  if (!l) return;
  const TMaterial& m = l->Material;
  int state = p.GetProgress();
  if (dirty == SP_CHECK && m.MtMode == p.MtMode && m.AmpRaster == p.AmpRaster && l == p.Layer &&
      (state == SP_DONE || state == SP_RUNNING))
    return;
  if (state == SP_RUNNING && !StopStonePreviewWait()) return;
  JoinEndedThread(p);
  // Assigning to a joinable std::thread would end the program.
  if (p.Thread.joinable()) return;
  p.Reset();
  {
    std::lock_guard lock(p.Lock);
    p.FirstFile = TempFile("imgr.kwv", &CKweltDoc::TmpFileR);
    p.SecondFile = TempFile("imge.kwv", &CKweltDoc::TmpFileE);
    p.Layer = l;
    p.UseWorkingPicture = IsDotMaterial(m);
    p.Picture.ShareFrom(p.UseWorkingPicture ? l->WorkImg : l->Img);
    p.WorkImgPath = l->WorkImgPath;
    p.IsCombined = m.MtMode == MT_COMBINED ? 1 : 0;
    p.MtMode = m.MtMode;
    p.GrainStep = m.CombM;
    p.LevelMax = m.CombC;
    p.Quality = XOptions.ExtVRange;
    p.AmpRaster = m.AmpRaster;
  }
  if (!l->IsUsed() || !l->IsRaster()) return;
  // Holding the lock across the creation keeps ThreadBody from publishing its end before Thread is
  // assigned. If no thread can be made, both fields go back, so nobody waits for a run that never
  // began.
  std::lock_guard lock(p.Lock);
  p.State = SP_RUNNING;
  p.ThreadRuns = true;
  try {
    p.Thread = std::thread(ThreadBody);
  } catch (const std::system_error&) {
    p.State = SP_IDLE;
    p.ThreadRuns = false;
  }
}

void SetStonePreviewDirty(bool rebuild) {
  TStonePreview& p = gStonePreview;
  if (rebuild)
    p.Dirty = SP_REBUILD;
  else if (p.Dirty != SP_REBUILD)
    p.Dirty = SP_CHECK;
  StartStonePreview();
}

int StopStonePreviewWait() {
  TStonePreview& p = gStonePreview;
  {
    std::lock_guard lock(p.Lock);
    p.StopFlag = 1;
  }
  for (int i = 0; i < kPolls; ++i) {
    Clock().SleepMs(kPollMs);
    if (p.GetProgress() != SP_RUNNING) {
      JoinEndedThread(p);
      return 1;
    }
  }
  // StopFlag stays raised after a timeout, so the run can still end later.
  ErrorWinId(kMsgCannotStop, STR_CAPTION_ERROR);
  return 0;
}

int StopStonePreview() {
  TStonePreview& p = gStonePreview;
  p.Dirty = SP_CLEAN;
  // On a timeout the fields stay untouched, since the thread still uses them.
  if (p.GetProgress() == SP_RUNNING && !StopStonePreviewWait()) return 0;
  if (p.GetProgress() != SP_IDLE) p.Reset();
  return 1;
}

void EndStonePreview() {
  TStonePreview& p = gStonePreview;
  p.StopFlag = 1;
  // The lock must not be held here: ThreadBody needs it to finish.
  if (p.Thread.joinable()) p.Thread.join();
  p.Reset();
}

bool IsStonePreviewOn() { return XOptions.IsExtViewEnable && XOptions.IsExtView; }
