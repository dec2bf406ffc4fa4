#pragma once
// The stone preview: the current raster layer as it will look engraved on the stone, computed on
// a thread of lowest priority into the document's temporary picture files, the first the
// simulation's source, the second the preview the 2D view draws. Every change of a layer, its
// picture or its material stops the thread first; the preview is started again when the
// program is idle, after a picture rebuild and from the dialogs.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "raster/pictures/img_buf.h"

class TLayer;

// State.
enum : int { SP_IDLE = 0, SP_RUNNING = 1, SP_DONE = 2, SP_FAILED = 3 };
// Dirty.
enum : int { SP_CLEAN = 0, SP_CHECK = 1, SP_REBUILD = 2 };

class TStonePreview {
 public:
  TStonePreview() : Preview(false) {}
  // A run still going when the program ends is asked to stop and waited for.
  ~TStonePreview();
  TStonePreview(const TStonePreview&) = delete;
  TStonePreview& operator=(const TStonePreview&) = delete;

  // Guards the fields below but Dirty, which only the user-interface thread touches, and the
  // counters the thread updates row by row (atomic).
  std::mutex Lock;
  int State = SP_IDLE;
  std::atomic<int> StopFlag{0};
  int IsFresh = 0;  // a run completed; the main frame's timer clears it and redraws the view
  int TotalPhases = 1;
  std::atomic<int> DonePhases{0};
  std::atomic<int> PartPercent{0};
  int Percent = 0;
  // The document's temporary pictures ("imgr.kwv" and "imge.kwv" in the data folder).
  std::string FirstFile, SecondFile;
  TLayer* Layer = nullptr;
  // What the run reads of the layer, taken when it starts: a copy of its working (or source)
  // picture that keeps the mapping alive, whatever becomes of the layer's own buffer, and the
  // working picture's file.
  TImgBuf Picture;
  std::string WorkImgPath;
  int UseWorkingPicture = 0;
  int IsCombined = 1;
  int MtMode = 0;
  int GrainStep = 0;  // CombM
  int LevelMax = 0;   // CombC
  int Quality = 0;    // ExtVRange
  int AmpRaster = 0;
  // The finished preview, mapped over the second file; the view reads it only once State is
  // SP_DONE.
  TImgBuf Preview;
  int Dirty = SP_CLEAN;
  // The thread of the last run; joined once it has ended.
  std::thread Thread;
  bool ThreadRuns = false;  // under the lock: the thread has not ended yet

  // State, with Percent brought up to date.
  int GetProgress();
  // Back to idle with nothing previewed; only while no thread runs.
  void Reset();
};

extern TStonePreview gStonePreview;

// Starts the preview thread when the preview is stale and the current layer can be previewed.
void StartStonePreview();
// Dirty = 2 with rebuild, else 1 unless it is 2 already; then StartStonePreview.
void SetStonePreviewDirty(bool rebuild);
// Stops a running preview and forgets the preview: 1, or 0 when the thread did not stop within
// 5000 ms ("Can't stop stone preview process" shown); the caller then changes nothing.
int StopStonePreview();
// Asks the thread to stop and waits for it in steps of 100 ms: 1 stopped, 0 timed out (with
// the message).
int StopStonePreviewWait();
// Stops a running preview and waits for its end however long it takes, then forgets the
// preview: for closing a document, whose layers the thread reads.
void EndStonePreview();
// The preview is shown in the 2D view: the option allows it and the view switch is on.
bool IsStonePreviewOn();

// The run the thread makes: the preview of the recorded layer into the recorded files. 1 done,
// 0 failed or stopped (the preview then detached).
int RunStonePreview(TStonePreview& p);
// Tests hold a run on its thread just before the simulation with this (empty: none).
void SetStoneSimulationHook(std::function<void()> hook);
