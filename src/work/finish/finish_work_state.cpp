#include "work/finish/finish_work_state.h"

#include <cstdio>
#include <memory>

#include "common/options/options_record.h"
#include "link/work_state/work_state_file.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"

namespace {

bool IsDamaged(TWorkStateFileResult r) {
  return r == TWorkStateFileResult::Truncated || r == TWorkStateFileResult::BadCrc ||
         r == TWorkStateFileResult::BadRecord;
}

struct TReadState {
  TWorkState Ws;
  TWorkStateFileResult Result = TWorkStateFileResult::NoFile;
  bool Ok() const { return Result == TWorkStateFileResult::Ok; }
};

TReadState ReadFile(int n) {
  TReadState r;
  r.Result = ReadWorkStateFile(WorkStateFileName(n), r.Ws);
  return r;
}

// File 0 against file 1: a Save & Exit record wins, then the later frame, file 1 on a tie.
const TReadState* Better(const TReadState& f0, const TReadState& f1) {
  if (!f0.Ok()) return f1.Ok() ? &f1 : nullptr;
  if (!f1.Ok()) return &f0;
  if (f0.Ws.IsSaveExit != f1.Ws.IsSaveExit) return f0.Ws.IsSaveExit ? &f0 : &f1;
  return f0.Ws.StartFrame > f1.Ws.StartFrame ? &f0 : &f1;
}

}  // namespace

void DestroyWorkState(bool deleteFiles) {
  FinishLogF("DestroyWorkState( IsDeleteFiles = %d)\n", deleteFiles ? 1 : 0);
  gWorkExec.WorkStateBuf.reset();
  if (!deleteFiles) return;
  std::remove(WorkStateFileName(0).c_str());
  std::remove(WorkStateFileName(1).c_str());
}

int LoadDocWorkState(const std::string& path) {
  TWorkThread& w = gWorkThread;
  if (w.Command.IsResume_SaveExit || w.Command.IsResume_Continue || w.Flags.IsShutdown) return 0;
  w.Command.IsResume_SaveExit = false;
  DestroyWorkState(false);
  const TReadState files[2] = {ReadFile(0), ReadFile(1)};
  const TReadState* best = Better(files[0], files[1]);
  int loaded = 0;
  if (best && best->Ws.OrigImgPath == path && best->Ws.Mode == XOptions.Mode) {
    gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(best->Ws);
    loaded = 1;
  }
  if (!best) {
    for (int n = 0; n < 2; ++n)
      if (IsDamaged(files[n].Result)) std::remove(WorkStateFileName(n).c_str());
  }
  FinishLogF("LoadWorkState(fpath_orig=\"%s\"), IsResume_SaveExit=%d\n", path.c_str(), 0);
  return loaded;
}

void KeepStoppedWorkState(const std::string& path) {
  if (!LoadDocWorkState(path)) return;
  std::remove(WorkStateFileName(1).c_str());
  TWorkState& ws = *gWorkExec.WorkStateBuf;
  ws.IsStopExit = 1;
  SaveWorkState(ws, WorkStateFileName(0));
}
