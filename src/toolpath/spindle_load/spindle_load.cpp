/*
 * Keeps the spindle-load samples of a job, with the scale that turns a load into a colour step.
 * Reset makes an empty record, SetBase then fixes the full scale, and AddSample appends while the
 * job runs; Install puts a finished record in place instead. Base, scale and samples are guarded
 * by one lock, which the private helpers expect to be held already. Generation tells a reader
 * copying samples in runs that the record it began with is gone.
 */
#include "toolpath/spindle_load/spindle_load.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "common/frame/main_frame.h"
#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "common/options/options_record.h"
#include "document/seams/toolpath_services.h"
#include "toolpath/model/vec_cmd.h"

TSpindleLoad gSpindleLoad;

namespace {

// The sample array grows by whole runs of this many samples.
constexpr size_t kGrowth = 131072;

void Grow(std::vector<TSpndA>& v) {
  if (v.size() < v.capacity()) return;
  // Doubling in whole runs keeps a long job's appends cheap.
  const size_t runs = v.capacity() / kGrowth;
  // Capacities run 131072, 262144, 524288; a full installed vector of 200000 counts as one run and
  // also grows to 262144.
  v.reserve((runs == 0 ? 1 : runs * 2) * kGrowth);
}

}  // namespace

int32_t SpindleLoadFullScale(int32_t ref, int32_t base) {
  return RoundToInt(static_cast<double>(ref) * base / 100.0);
}

int DominantAxis(int dx, int dy, int dz) {
  const int ax = std::abs(dx), ay = std::abs(dy), az = std::abs(dz);
  if (ax >= ay && ax >= az) return 0;
  return ay >= az ? 1 : 2;
}

std::array<int32_t, 3> TSpindleLoad::OptionStepLens() {
  const TOptions& o = XOptions;
  return {o.StepX >> GetAxisNibble(o.HStep, 0), o.StepY >> GetAxisNibble(o.HStep, 1),
          o.StepZ >> GetAxisNibble(o.HStep, 2)};
}

int32_t TSpindleLoad::OptionRef() { return XOptions.InvModel.Word(INV_WORD_SPNDA_REF); }

bool TSpindleLoad::IsRecordingAllowed() {
  const TOptions& o = XOptions;
  return gMainFrame && o.Mode == MD_MILL && o.IsSpndACtlWriteFile &&
         o.InvModel.Word(INV_WORD_SPNDA_CTL) != 0;
}

// Needs Lock held. Ref and StepLen are taken once here, so later option changes do not alter the
// scale of a record being filled.
void TSpindleLoad::NewRecord() {
  std::vector<TSpndA> fresh;
  fresh.reserve(kGrowth);
  Samples = std::move(fresh);
  ++Generation;
  Ref = OptionRef();
  StepLen = OptionStepLens();
  Colors = MakeSpindleLoadColors(1.0);
}

bool TSpindleLoad::Reset() {
  const bool allowed = IsRecordingAllowed();
  std::lock_guard lock(Lock);
  LastLoad = FullScale = Base = 0;
  // A record that stays takes no samples until SetBase, as Base is now 0.
  if (!allowed) return false;
  NewRecord();
  return true;
}

void TSpindleLoad::Drop() {
  std::lock_guard lock(Lock);
  Samples.reset();
  ++Generation;
}

int TSpindleLoad::SetBase(int base) {
  std::lock_guard lock(Lock);
  Base = base;
  FullScale = SpindleLoadFullScale(Ref, base);
  return Base;
}

void TSpindleLoad::AddSample(const TSpindleLoadState& s) {
  {
    std::lock_guard lock(Lock);
    if (!Samples || Base <= 0 || s.Load == LastLoad) return;
  }
  // The command is read without the lock: the toolpath does not change while a job runs.
  TToolpathCmd cmd;
  // LastLoad is left alone when this returns, so a load that changed during a special command can
  // still be sampled at the next move.
  if (!ToolpathServices().GetToolpathCmd(s.Index, cmd) || cmd.Dz == VEC_SPECIAL) return;
  const int axis = DominantAxis(cmd.Dx, cmd.Dy, cmd.Dz);
  const int32_t pos[3] = {s.X, s.Y, s.Z};
  std::lock_guard lock(Lock);
  // The record may have been dropped while the lock was free.
  if (!Samples) return;
  const int64_t fromZero = static_cast<int64_t>(pos[axis]) - s.Zero[static_cast<size_t>(axis)];
  TSpndA a;
  a.Cmd = s.Index;
  // Steps times a step size in 1/16000 mm, divided by 16, give micrometres: 100 steps of 250 make
  // 25000 / 16 = 1562, the fraction cut off.
  a.Pos = static_cast<int32_t>(fromZero * StepLen[static_cast<size_t>(axis)] / 16);
  // Load 37 on axis 2 packs to 0x00250002.
  a.AxisLoad = (static_cast<uint32_t>(s.Load) << 16) | static_cast<uint32_t>(axis);
  Grow(*Samples);
  Samples->push_back(a);
  LastLoad = s.Load;
}

bool TSpindleLoad::Install(std::vector<TSpndA> samples, int32_t base) {
  const bool allowed = IsRecordingAllowed();
  std::lock_guard lock(Lock);
  LastLoad = FullScale = Base = 0;
  if (!allowed) return false;
  NewRecord();
  *Samples = std::move(samples);
  Base = base;
  // Must follow NewRecord, which renews Ref.
  FullScale = SpindleLoadFullScale(Ref, base);
  return true;
}

bool TSpindleLoad::HasRecord() const {
  std::lock_guard lock(Lock);
  return Samples.has_value();
}

size_t TSpindleLoad::SampleCount() const {
  std::lock_guard lock(Lock);
  return Samples ? Samples->size() : 0;
}

// Needs Lock held, and reads Samples directly because HasRecord and SampleCount would lock the
// non-recursive mutex again.
void TSpindleLoad::FillScale(TSpindleLoadSnapshot& s) const {
  s.Exists = Samples.has_value();
  s.Base = Base;
  s.FullScale = FullScale;
  s.Ref = Ref;
  s.StepLen = StepLen;
  s.Count = Samples ? Samples->size() : 0;
  s.Generation = Generation;
}

TSpindleLoadSnapshot TSpindleLoad::Snapshot() const {
  std::lock_guard lock(Lock);
  TSpindleLoadSnapshot s;
  FillScale(s);
  if (Samples) s.Samples = *Samples;
  return s;
}

TSpindleLoadSnapshot TSpindleLoad::Scale() const {
  std::lock_guard lock(Lock);
  TSpindleLoadSnapshot s;
  FillScale(s);
  return s;
}

size_t TSpindleLoad::CopySamples(uint64_t generation, size_t from, TSpndA* out,
                                 size_t max) const {
  std::lock_guard lock(Lock);
  // Checking from here also keeps the unsigned subtraction below from wrapping. With 10 samples,
  // from 8 and max 5 copy 2.
  if (generation != Generation || !Samples || from >= Samples->size()) return 0;
  const size_t n = std::min(max, Samples->size() - from);
  std::copy_n(Samples->begin() + static_cast<std::ptrdiff_t>(from), n, out);
  return n;
}

int TSpindleLoad::Step(int load) const {
  std::lock_guard lock(Lock);
  return SpindleLoadStep(load, Base, FullScale);
}

TLoadRgba TSpindleLoad::Color(int load) const {
  std::lock_guard lock(Lock);
  // Calls SpindleLoadStep rather than Step, which would take the lock a second time.
  return Colors[static_cast<size_t>(SpindleLoadStep(load, Base, FullScale))];
}
