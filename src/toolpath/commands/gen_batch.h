#pragma once
// A stretch of parsed lines of a read, turned into commands on a worker's own toolpath, and the
// generation state such a stretch is expected to start from.

#include <chrono>
#include <cstdint>
#include <vector>

#include "common/math/geometry.h"
#include "toolpath/commands/gen_state.h"
#include "toolpath/model/cmd_list.h"
#include "toolpath/model/g_state.h"
#include "toolpath/model/vec_cmd.h"

class TToolpath;
struct TGenBatch;

// A G2 or G3 line with an R word.
inline bool IsRadiusArc(int32_t motion, int32_t r) {
  // The R word first: few lines have one.
  return r != G_NONE && (motion == 2 || motion == 3);
}

// Where a batch goes when it holds as many lines as it takes.
class IGenBatchSink {
 public:
  virtual ~IGenBatchSink() = default;
  // Hands the full batch over and answers the batch for the lines after it, which start from
  // the reader's state.
  virtual TGenBatch* Full(TGenBatch* batch, const TGState& state) = 0;
};

// Lines per batch: the batch's lines and commands stay in a processor's own cache while a
// worker generates them and the writer copies them out (larger batches measured slower).
constexpr int G_BATCH_LINES = 1024;

struct TGenBatch {
  TGenBatch() = default;
  // Its end of lines points into its own room.
  TGenBatch(const TGenBatch&) = delete;
  TGenBatch& operator=(const TGenBatch&) = delete;

  // ---- In: the lines and what they start from ----
  TGenLine* LinesEnd = Lines;  // after the last line kept
  TGState Entry{};             // the reader's state before the first line
  TGenState Guess;             // the generation state expected before the first line
  int LastRadiusArc = -1;      // the last line that is an arc by radius
  IGenBatchSink* Sink = nullptr;

  // ---- Out ----
  TCmdList Cmds;
  std::vector<TGState> Snapshots;  // of the lines at multiples of G_BLOCK_LINES
  TGenState Exit;
  int NArcs = 0, NSplines = 0, NZWithXyMoves = 0;
  int32_t Min[3] = {}, Max[3] = {};  // steps, from 0
  bool IsRapid = false;
  std::vector<Txy> Points;  // the last curve's points, when the stretch had a curve
  bool Generated = false;   // the commands are there

  // ---- Where it stands in a read's pipeline, under its lock ----
  bool Taken = false;         // a worker generates it
  bool Abandoned = false;     // its worker stalled, and the writer generates it aside
  bool AsideWritten = false;  // the writer is done with its lines
  std::chrono::steady_clock::time_point TakenAt;

  // The room for the lines, the batch's own: the reader keeps each line in the next place,
  // with no room to look for or grow, and a worker reads them where they are. Last, so that
  // the reader's asking ahead for the places past it touches none of the fields above.
  TGenLine Lines[G_BATCH_LINES];

  int Count() const { return static_cast<int>(LinesEnd - Lines); }
  // Empty, to start from the reader's state entry.
  void Start(const TGState& entry);
  // Keeps a parsed line, its motion word and its words from X on (v[k] is word GW_X + k); true
  // when the batch is full. Inline: the reader calls it per line.
  bool Keep(int32_t motion, const int32_t* v, const TGState& state) {
    const auto w = [v](int word) { return v[word - GW_X]; };
    TGenLine* const line = LinesEnd;
    // Built in its place: a line built aside and copied in would be written twice.
    *line = TGenLine(state, motion, w(GW_R), w(GW_M), w(GW_P), w(GW_S));
    if (IsRadiusArc(motion, w(GW_R))) LastRadiusArc = static_cast<int>(line - Lines);
    LinesEnd = line + 1;
    return line == Lines + (G_BATCH_LINES - 1);
  }
  // The same from a line's parsed words.
  bool Keep(const TGWords& words, const TGState& state) {
    return Keep(words.W[GW_MOTION], words.W + GW_X, state);
  }
};

// Generates the batch's lines from the generation state entry on gen, a toolpath holding the
// steps, the fast plunge level and the two-level flag of the read.
void GenerateBatch(TToolpath& gen, TGenBatch& batch, const TGenState& entry);
// The same with the lines of one batch and what they generate in another.
void GenerateBatch(TToolpath& gen, const TGenBatch& lines, TGenBatch& out, const TGenState& entry);
// The generation state expected after the batch's lines when before them it was before: every
// line that moves ends on the grid point of its end, and the last command takes the feed of
// the motion in force. A guess: a batch started from it is checked against the true state.
TGenState GuessGenStateAfter(const TToolpath& tp, const TGenBatch& batch, const TGenState& before);
