#pragma once
// The spindle-load record of a milling job: for every change of the load the controller
// reports, the command being milled, the point on it and the load, so that the 3D view can
// colour the path by load. It starts afresh with every milling command, is written at the
// command's end (spindle_load_file.h) and read back with the toolpath.
//
// The user-interface thread makes and drops the record; the work thread sets its base and
// appends samples while a job runs. Both sides take the record's lock, never across a file's
// read or write: the user-interface side works on a copy (Snapshot), or, to draw, on the scale
// (Scale) and runs of samples copied one at a time (CopySamples).

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "document/seams/spindle_load_services.h"
#include "toolpath/spindle_load/spindle_load_colors.h"

// One sample, 12 bytes in memory and in the file: the command's index in the active list, the
// position on its dominant axis in micrometres from the workpiece zero, and the axis (bits
// 0..15, 0 X, 1 Y, 2 Z) with the load (bits 16..31).
struct TSpndA {
  int32_t Cmd = 0;
  int32_t Pos = 0;
  uint32_t AxisLoad = 0;
  int Axis() const { return static_cast<int>(AxisLoad & 0xFFFF); }
  int Load() const { return static_cast<int>(AxisLoad >> 16); }
  bool operator==(const TSpndA&) const = default;
};
static_assert(sizeof(TSpndA) == 12, "samples are 12 bytes");

// The inverter model's words the record reads: the current-control switch and its value, the
// top of the scale as a percentage of the base load.
constexpr int INV_WORD_SPNDA_CTL = 16;
constexpr int INV_WORD_SPNDA_REF = 17;

// What the user-interface side reads of the record at one moment.
struct TSpindleLoadSnapshot {
  bool Exists = false;
  int32_t Base = 0;
  int32_t FullScale = 0;
  int32_t Ref = 0;
  std::array<int32_t, 3> StepLen{};
  std::vector<TSpndA> Samples;
  // How many samples the record held; Samples is empty when only the scale was asked for.
  size_t Count = 0;
  // Changes whenever the record is made again or dropped.
  uint64_t Generation = 0;
};

class TSpindleLoad {
 public:
  // Forgets the base, the full scale and the last load; in the milling work mode with a main
  // frame, recording allowed (IsSpndACtlWriteFile) and the inverter's current control on, makes
  // a new empty record in place of any other and answers true. Otherwise the record stays.
  bool Reset();
  // Whether a record may be made now (the conditions of Reset).
  static bool IsRecordingAllowed();
  // Drops the record (the mode's data closed, the program's end).
  void Drop();
  // The base load the controller reported: the full scale becomes ref × base / 100, rounded.
  // Answers the base.
  int SetBase(int base);
  // A state of the running job: a sample when a record exists, the base is known, the load
  // changed and the command is a move.
  void AddSample(const TSpindleLoadState& s);
  // Puts a record read from a file in place: its samples and base; the scale takes the ref of
  // the current options. False when no record may be made now.
  bool Install(std::vector<TSpndA> samples, int32_t base);

  bool HasRecord() const;
  size_t SampleCount() const;
  TSpindleLoadSnapshot Snapshot() const;
  // The snapshot without its samples.
  TSpindleLoadSnapshot Scale() const;
  // Copies up to max samples from index from on into out and answers their count; 0 when the
  // record is no longer the one of that generation.
  size_t CopySamples(uint64_t generation, size_t from, TSpndA* out, size_t max) const;
  // The colour of a load's step on the scale.
  TLoadRgba Color(int load) const;
  int Step(int load) const;

  // The step size of axis 0..2 in 1/16000 mm as the options give it now.
  static std::array<int32_t, 3> OptionStepLens();
  // The inverter's current-control value of the options now.
  static int32_t OptionRef();

 private:
  void NewRecord();
  void FillScale(TSpindleLoadSnapshot& s) const;

  mutable std::mutex Lock;
  std::optional<std::vector<TSpndA>> Samples;
  int32_t Base = 0;
  int32_t FullScale = 0;
  int32_t LastLoad = 0;
  int32_t Ref = 0;
  std::array<int32_t, 3> StepLen{};
  TSpindleLoadColors Colors{};
  uint64_t Generation = 0;
};

extern TSpindleLoad gSpindleLoad;

// round(ref × base / 100), half away from zero.
int32_t SpindleLoadFullScale(int32_t ref, int32_t base);
// The axis of the largest |delta|, the earlier on a tie (X before Y before Z).
int DominantAxis(int dx, int dy, int dz);
