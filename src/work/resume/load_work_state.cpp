/*
 * Picks one of the two saved records at start-up, makes it the held work state and, for a Save &
 * Exit job, applies it and opens the resume dialog. ReadStartFile and BetterStartFile choose the
 * record; LoadWorkState then steers by IsResume_SaveExit, which stays set only while the job
 * counts as being resumed. A call with a path skips all this and goes to LoadDocWorkState.
 */
#include "work/resume/load_work_state.h"

#include <cstdio>
#include <memory>
#include <string>

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/seams/view_services.h"
#include "link/work_state/work_state_file.h"
#include "link/work_state/work_state_services.h"
#include "link/worker/work_thread.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_log.h"
#include "work/finish/finish_work_state.h"
#include "work/frame/work_frame.h"
#include "work/resume/apply_work_state.h"
#include "work/resume/resume_requests.h"

namespace {

constexpr int MSG_RESUME_CANCELLED = 495;

struct TStartFile {
  TWorkState Ws;
  TWorkStateFileResult Result = TWorkStateFileResult::NoFile;
  bool Ok() const { return Result == TWorkStateFileResult::Ok; }
};

TStartFile ReadStartFile(int n) {
  TStartFile f;
  f.Result = ReadWorkStateFile(WorkStateFileName(n), f.Ws);
  // Only these three results delete the file, so that a damaged one is not met again at the next
  // start; a file refused for another reason stays.
  const bool damaged = f.Result == TWorkStateFileResult::Truncated ||
                       f.Result == TWorkStateFileResult::BadCrc ||
                       f.Result == TWorkStateFileResult::BadRecord;
  if (damaged) std::remove(WorkStateFileName(n).c_str());
  return f;
}

// A Save & Exit record wins, then the later frame, file 1 on a tie.
const TStartFile* BetterStartFile(const TStartFile& f0, const TStartFile& f1) {
  if (!f0.Ok()) return f1.Ok() ? &f1 : nullptr;
  if (!f1.Ok()) return &f0;
  // With equal flags the frames decide: 120 in file 0 against 80 in file 1 takes file 0, while 80
  // against 80 takes file 1.
  if (f0.Ws.IsSaveExit != f1.Ws.IsSaveExit) return f0.Ws.IsSaveExit ? &f0 : &f1;
  return f0.Ws.StartFrame > f1.Ws.StartFrame ? &f0 : &f1;
}

void RefreshAfterStartLoad() {
  ViewServices().UpdateView(4);
  WorkFrame().UpdateToolDlgs(-1, 1u << 31);
}

}  // namespace

int LoadWorkState(const char* path, int report) {
  if (path) return LoadDocWorkState(path);
  TWorkThread& w = gWorkThread;
  // A resume already under way must not have its record replaced. ResumeDlgStop therefore clears
  // IsResume_SaveExit before it calls here.
  if (w.Command.IsResume_SaveExit || w.Command.IsResume_Continue || w.Flags.IsShutdown) return 0;
  w.Command.IsResume_SaveExit = false;
  // False drops the held record but leaves the files, which are read next.
  DestroyWorkState(false);
  const TStartFile files[2] = {ReadStartFile(0), ReadStartFile(1)};
  const TStartFile* best = BetterStartFile(files[0], files[1]);
  // A job of another work mode stays on disk for when that mode is back.
  if (!best || best->Ws.Mode != XOptions.Mode) return 0;
  gWorkExec.WorkStateBuf = std::make_shared<TWorkState>(best->Ws);
  const bool saveExit = best->Ws.IsSaveExit != 0;
  int err = 0;
  if (saveExit) {
    w.Command.IsResume_SaveExit = true;
    // A false return withdraws the flag, so no dialog opens; only a non-zero err also destroys the
    // record and makes the result 0.
    if (!ApplyWorkState(err)) w.Command.IsResume_SaveExit = false;
  }
  FinishLogF("LoadWorkState(fpath_orig=\"%s\"), IsResume_SaveExit=%d\n", "NULL",
             w.Command.IsResume_SaveExit ? 1 : 0);
  if (err != 0) {
    DestroyWorkState(true);
    // The local saveExit is needed because the flag in Command has already been cleared by the
    // failed apply.
    if (report || saveExit) ErrorWinStr(LoadStr(MSG_RESUME_CANCELLED) + LoadStr(err), STR_CAPTION_WARNING);
  } else if (w.Command.IsResume_SaveExit) {
    ShowResumeDlg();
  }
  RefreshAfterStartLoad();
  return err == 0 ? 1 : 0;
}
