// The loaded program written with its XY plane shifted, turned or resized. Every line keeps its
// text but for the words the transform changes (an arc's plane, direction and centre words go
// with it; an arc it cannot keep round becomes straight moves); an absolute program that starts
// working without a rapid XY move first gets a lead-in to where its old zero point lands.

#include <cerrno>
#include <cstdio>
#include <thread>

#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "toolpath/gcode/drive_slots.h"
#include "toolpath/gcode/gcode_words.h"
#include "toolpath/model/block_read_ahead.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/transform/arc_chords.h"
#include "toolpath/transform/arc_place.h"
#include "toolpath/transform/arc_words.h"
#include "toolpath/transform/line_words.h"
#include "toolpath/transform/start_info.h"
#include "toolpath/transform/transform_kind.h"
#include "toolpath/transform/word_pair.h"
#include "toolpath/writer/program_text.h"
#include "toolpath/writer/program_write.h"

namespace {

constexpr int kWritingToolpath = 668;
constexpr int kReady = 132;
constexpr int kProgressLines = 128;

// One thread parses ahead; a second where the machine has cores to spare keeps the parsing
// ahead of the writing even when the writing is quick.
int ReadAheadThreads() { return std::thread::hardware_concurrency() > 2 ? 2 : 1; }

bool IsGiven(int32_t w) { return w != G_NONE; }

// A word's value, or the default when it is absent.
int64_t GivenOr(int32_t w, int64_t def) { return IsGiven(w) ? w : def; }

// The G number of a plane in drive-slot terms.
int PlaneWordOf(int plane) {
  for (int n = 17; n <= 19; ++n) {
    if (MapPlaneToDrives(n) == plane) return n;
  }
  return 17;
}

}  // namespace

int TToolpath::WriteEx(int kind, const std::string& fileName, int32_t dx, int32_t dy,
                       const TGStartInfo& info, double angleOrScaleX, double scaleY,
                       const TWriteProgress& progress) {
  if (LineCount <= 0) return 0;
  TTransform t;
  const ETransformPlan plan = PlanTransform(kind, dx, dy, angleOrScaleX, scaleY, t);
  if (plan == ETransformPlan::Fail) return 0;
  if (plan == ETransformPlan::Nothing) return 1;
  TProgramFile file;
  if (!file.Create(fileName)) return 0;
  Ui().SetStatusText(LoadStr(kWritingToolpath));

  const TDriveSlots slots = GetDriveSlots();
  const int sx = slots.OfAxis[0], sy = slots.OfAxis[1], sz = slots.OfAxis[2];
  int64_t prevRead[2] = {0, 0}, prevNew[2] = {0, 0};
  int32_t prevMotion = G_NONE, prevFlags = 0;
  // Where the transform takes each plane's G word; the plane, centre offsets and motion in force
  // as read, and the motion in force as written.
  const TSlotMatrix matrix(t, slots);
  int planeTo[3];
  for (int n = 17; n <= 19; ++n) {
    const TArcPlace place = PlaceArc(matrix, MapPlaneToDrives(n));
    planeTo[n - 17] = place.Round ? PlaneWordOf(place.Plane) : n;
  }
  TArcAsRead arc;
  int32_t outMotion = G_NONE;
  int64_t posRead[3] = {0, 0, 0};  // by drive slot
  std::string text, lead;
  int result = 1;
  TBlockReadAhead blocks(*this, ReadAheadThreads());
  const TLineBlock* block = nullptr;
  for (int line = 0; line < LineCount && result == 1; ++line) {
    if (line % kProgressLines == 0 && progress &&
        !progress(static_cast<int>(int64_t{line} * 100 / LineCount))) {
      result = WRITE_KEPT;
      break;
    }
    if (line % G_BLOCK_LINES == 0) block = blocks.Get(line / G_BLOCK_LINES);
    const int index = block ? line - block->Snapshot.Line : -1;
    if (index < 0 || index >= block->LineCount) {
      result = 0;
      break;
    }
    const int32_t* w = block->Words[static_cast<size_t>(index)].W;
    text.assign(block->LineText(index));
    const bool inch = (w[GW_FLAGS] & GF_INCH) != 0;
    const bool incremental = (w[GW_FLAGS] & GF_INCREMENTAL) != 0;
    if (const int plane = RenumberPlaneWords(text, planeTo)) arc.Plane = MapPlaneToDrives(plane);

    if (line == info.FirstWorkLine && info.FirstRapidXYLine < 0 && !incremental) {
      if (info.FirstZRapidLine < 0) {
        const int32_t maxZ = Max[sz];
        lead = "G0Z";
        AppendLineLength(lead, maxZ > 0 ? maxZ : XOptions.ZFinishUpMkm, inch);
        file.Line(lead);
      }
      t.Apply(0, 0, prevNew[0], prevNew[1]);
      lead = "G0X";
      AppendLineLength(lead, prevNew[0], inch);
      lead += 'Y';
      AppendLineLength(lead, prevNew[1], inch);
      file.Line(lead);
      if (!info.FirstWorkIsZOnlyG1) {
        lead = "G1Z";
        AppendLineLength(lead, GivenOr(w[GW_X + sz], 0), inch);
        file.Line(lead);
      }
    }

    const int32_t x = w[GW_X + sx], y = w[GW_X + sy];
    const bool hasXY = IsGiven(x) || IsGiven(y);
    const int motion = w[GW_MOTION];
    int64_t next[2] = {prevNew[0], prevNew[1]};
    bool leaveOut = false;
    if (hasXY) {
      const int64_t read[2] = {GivenOr(x, prevRead[0]), GivenOr(y, prevRead[1])};
      int64_t moved[2];
      t.Apply(read[0], read[1], moved[0], moved[1]);
      const bool present[2] = {IsGiven(x), IsGiven(y)};
      int64_t values[2];
      for (int k = 0; k < 2; ++k) {
        // A shift changes only the words there are; the others keep the tool where it is.
        const bool changes = t.Kind != TRANSFORM_SHIFT || present[k];
        if (changes) next[k] = moved[k];
        values[k] = !changes ? PAIR_KEEP : incremental ? moved[k] - prevNew[k] : moved[k];
      }
      const bool closing = info.LineAfterLastWork >= 0 && line >= info.LineAfterLastWork &&
                           x == 0 && y == 0;
      // A move that a resize shrank to nothing goes, when the line does nothing else.
      leaveOut = t.Kind == TRANSFORM_RESIZE && next[0] == prevNew[0] && next[1] == prevNew[1] &&
                 !IsGiven(w[GW_X + sz]) && !IsGiven(w[GW_F]) && !IsGiven(w[GW_M]) &&
                 !IsGiven(w[GW_S]) && motion == prevMotion && w[GW_FLAGS] == prevFlags &&
                 motion != 2 && motion != 3;
      if (closing) {
        next[0] = next[1] = 0;
      } else {
        RewriteWordPair(text, 'X', 'Y', values, inch);
      }
      prevRead[0] = read[0];
      prevRead[1] = read[1];
    }
    int32_t written = motion;
    bool lineWritten = false;
    if (motion == 2 || motion == 3) {
      arc.Motion = motion;
      arc.Radius = w[GW_R];
      arc.Inch = inch;
      for (int s = 0; s < 3; ++s) {
        if (IsGiven(w[GW_I + s]) && !IsGiven(arc.Radius)) arc.Offsets[s] = w[GW_I + s];
      }
    }
    if (t.Kind != TRANSFORM_SHIFT && (motion == 2 || motion == 3)) {
      const TArcWritten out = RewriteArcWords(text, matrix, slots, arc, outMotion);
      written = out.Motion;
      if (out.Motion == 0) {
        TChordsFrom from{.Start = {posRead[0], posRead[1], posRead[2]},
                         .End = {GivenOr(w[GW_X], posRead[0]), GivenOr(w[GW_Y], posRead[1]),
                                 GivenOr(w[GW_Z], posRead[2])},
                         .Written = {prevNew[0], prevNew[1], posRead[sz]},
                         .Incremental = incremental,
                         .OutMotion = outMotion};
        WriteArcChords(file, text, t, slots, arc, from);
        lineWritten = true;
        written = 1;
      } else {
        // The end word across the new plane is gone: the tool stays where it was on that axis.
        for (int k = 0; k < 2; ++k) {
          if (slots.OfAxis[k] == out.NormalSlot) next[k] = prevNew[k];
        }
      }
    }
    if (t.Kind != TRANSFORM_SHIFT && motion == 5) {
      const int32_t i = w[GW_I + sx], j = w[GW_I + sy];
      if (IsGiven(i) || IsGiven(j)) {
        int64_t values[2];
        t.ApplyOffset(GivenOr(i, 0), GivenOr(j, 0), values[0], values[1]);
        RewriteWordPair(text, 'I', 'J', values, inch);
      }
      if (IsGiven(w[GW_P]) || IsGiven(w[GW_Q])) {
        int64_t values[2];
        t.ApplyOffset(GivenOr(w[GW_P], 0), GivenOr(w[GW_Q], 0), values[0], values[1]);
        RewriteWordPair(text, 'P', 'Q', values, inch);
      }
    }
    if (!leaveOut && !lineWritten) file.Line(text);
    if (file.Failed()) result = 0;
    prevNew[0] = next[0];
    prevNew[1] = next[1];
    if (w[GW_MOTION] >= 0 && IsGiven(w[GW_MOTION])) {
      for (int s = 0; s < 3; ++s) posRead[s] = motion == 74 ? 0 : GivenOr(w[GW_X + s], posRead[s]);
      prevMotion = w[GW_MOTION];
      outMotion = written;
    }
    prevFlags = w[GW_FLAGS];
  }
  if (progress) progress(-1);
  Ui().SetStatusText(LoadStr(kReady));
  if (!file.Close() && result == 1) result = 0;
  if (result != 1) {
    // The reason goes to the caller's message: the file's own failure, or the program's lines
    // that could not be read again.
    const int err = file.ErrorNumber() ? file.ErrorNumber() : EIO;
    std::remove(fileName.c_str());
    errno = err;
  }
  return result;
}
