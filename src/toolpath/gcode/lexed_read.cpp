#include "toolpath/gcode/lexed_read.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "toolpath/commands/gen_batch.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/gcode/gcode_words.h"
#include "toolpath/gcode/lex_pool.h"
#include "toolpath/gcode/lexed_line.h"
#include "toolpath/model/toolpath.h"

namespace {

// Asks for the place a line takes a few lines on in the batch, to be written. A batch's memory
// was last read by the worker that generated it, on another processor: without asking ahead,
// the reader would wait for each of its lines to be handed back before writing it.
void PrepareKeep(const TGenBatch& batch) {
  constexpr int kAhead = 8;  // lines
  // An address past the batch's room is asked for and never written.
  const uintptr_t next = reinterpret_cast<uintptr_t>(batch.LinesEnd) + kAhead * sizeof(TGenLine);
  // A line spans two or three cache lines; asking for two at each line covers them all.
  for (const uintptr_t a : {next, next + 64}) {
#if defined(__x86_64__)
    // Asked for to be written (the compiler's prefetch would ask to read it).
    asm volatile("prefetchw %0" ::"m"(*reinterpret_cast<const char*>(a)));
#else
    __builtin_prefetch(reinterpret_cast<const void*>(a), 1);
#endif
  }
}

// The head of a lexed line, its kind, flags, error, logged codes, inch modes and plane, lies in
// two words from its kind: compared at once with the head of a plain line.
constexpr size_t kHeadAt = offsetof(TLexedLine, Kind);
constexpr size_t kHeadBytes = 2 * sizeof(uint64_t);
template <class F>
constexpr bool InHead(size_t at, const F&) {
  return at >= kHeadAt && at + sizeof(F) <= kHeadAt + kHeadBytes;
}
static_assert(InHead(offsetof(TLexedLine, Kind), TLexedLine{}.Kind) &&
              InHead(offsetof(TLexedLine, Flags), TLexedLine{}.Flags) &&
              InHead(offsetof(TLexedLine, Code), TLexedLine{}.Code) &&
              InHead(offsetof(TLexedLine, NLogs), TLexedLine{}.NLogs) &&
              InHead(offsetof(TLexedLine, InchIn), TLexedLine{}.InchIn) &&
              InHead(offsetof(TLexedLine, SetInch), TLexedLine{}.SetInch) &&
              InHead(offsetof(TLexedLine, SetIncremental), TLexedLine{}.SetIncremental) &&
              InHead(offsetof(TLexedLine, Plane), TLexedLine{}.Plane) &&
              kHeadAt + kHeadBytes <= sizeof(TLexedLine));

// What the head of a plain line holds: words without an error or a logged code, converted in
// the inch mode in force or not depending on it, no ';' comment, and no inch, incremental or
// plane setting. Such a line changes none of the state's flags, and its semicolon, long line and
// parse again checks cannot fail.
struct TPlainHead {
  uint64_t Mask[2], Want[2], WantAnyInch[2];

  explicit TPlainHead(int inch) {
    TLexedLine mask{}, want{};
    mask.Kind = mask.Flags = mask.Code = mask.NLogs = 0xff;
    want.Kind = LK_WORDS;
    want.Flags = LF_HAS_WORD;
    mask.InchIn = mask.SetInch = mask.SetIncremental = -1;
    want.SetInch = want.SetIncremental = -1;
    mask.Plane = -1;
    std::memcpy(Mask, reinterpret_cast<const char*>(&mask) + kHeadAt, kHeadBytes);
    want.InchIn = -1;
    std::memcpy(WantAnyInch, reinterpret_cast<const char*>(&want) + kHeadAt, kHeadBytes);
    want.InchIn = static_cast<int8_t>(inch);
    std::memcpy(Want, reinterpret_cast<const char*>(&want) + kHeadAt, kHeadBytes);
  }

  bool Holds(const TLexedLine& line) const {
    uint64_t head[2];
    std::memcpy(head, reinterpret_cast<const char*>(&line) + kHeadAt, kHeadBytes);
    head[0] &= Mask[0];
    head[1] &= Mask[1];
    return ((head[0] ^ Want[0]) | (head[1] ^ Want[1])) == 0 ||
           ((head[0] ^ WantAnyInch[0]) | (head[1] ^ WantAnyInch[1])) == 0;
  }
};

// The state after a line the short way takes (ShortGLineMotion), whose number, file offset,
// motion word and words from its X on are given. The batch copies the state as soon as it is
// written, in blocks of 16 bytes: a block read back while several stores of its fields are still
// on their way waits until they are done (about a third of the reader's time went there), so
// the fields the line changes are written a block at once.
[[gnu::always_inline]] inline void TakeShortMotion(int32_t line, int32_t offset, int32_t motion,
                                                   const int32_t* v, TGState& state) {
  static_assert(offsetof(TGState, Line) == 0 && offsetof(TGState, Offset) == 4 &&
                offsetof(TGState, Motion) == 8 && offsetof(TGState, Pos) == 12 &&
                offsetof(TGState, Ijk) == 24 && offsetof(TGState, Plane) == 48 &&
                offsetof(TGState, Feed) == 52 && offsetof(TGState, FastFeed) == 56 &&
                offsetof(TGState, Spindle) == 60);
  static_assert(GW_Y == GW_X + 1 && GW_Z == GW_X + 2 && GW_I == GW_X + 3 && GW_J == GW_X + 4 &&
                GW_K == GW_X + 5);
  const auto w = [v](int word) { return v[word - GW_X]; };
  // Every end and offset given takes its slot.
#if defined(__SSE2__)
  const __m128i a = _mm_setr_epi32(line, offset, motion != G_NONE ? motion : state.Motion,
                                   w(GW_X) != G_NONE ? w(GW_X) : state.Pos[0]);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state.Line), a);
  // Y, Z, I and J over the second and third ends and the first two offsets.
  const __m128i given = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + (GW_Y - GW_X)));
  const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state.Pos[1]));
  const __m128i absent = _mm_cmpeq_epi32(given, _mm_set1_epi32(G_NONE));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&state.Pos[1]),
                   _mm_or_si128(_mm_and_si128(absent, was), _mm_andnot_si128(absent, given)));
#else
  state.Line = line;
  state.Offset = offset;
  if (motion != G_NONE) state.Motion = motion;
  for (int s = 0; s < 3; ++s) {
    if (w(GW_X + s) != G_NONE) state.Pos[s] = w(GW_X + s);
  }
  for (int s = 0; s < 2; ++s) {
    if (w(GW_I + s) != G_NONE) state.Ijk[s] = w(GW_I + s);
  }
#endif
  // Only an arc across another plane gives the third offset, and few lines a feed.
  if (w(GW_K) != G_NONE) state.Ijk[2] = w(GW_K);
  if (w(GW_F) != G_NONE) {
#if defined(__SSE2__)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state.Plane),
                     _mm_setr_epi32(state.Plane, w(GW_F), state.FastFeed, state.Spindle));
#else
    state.Feed = w(GW_F);
#endif
  }
}

}  // namespace

int ApplyLexedChunk(TToolpath& tp, TLexPool& pool, TLexChunk& chunk, TGState& state,
                    TVecCmd& cmdBuffer) {
  char* const text = chunk.Text.data();
  const auto fileOffset = static_cast<int32_t>(chunk.Offset);
  TGWords words;
  TPlainHead plain(state.Inch);
  // The flags of the state given are recomputed at the first plain line, as its motion would;
  // every line after that which changes them recomputes them.
  bool flagsKept = false;
  // Only this loop changes where the lines go while it runs: kept at hand, not looked up anew.
  TGenBatch* sink = tp.LineSink;
  const int slices = static_cast<int>(chunk.Bounds.size()) - 1;
  for (int k = 0; k < slices; ++k) {
    const TLexSlice& slice = pool.Slice(chunk, k);
    const TLexLog* log = slice.Logs.data();
    for (const TLexedLine& line : slice.Lines) {
      const int lineIndex = tp.LineCount;
      const int32_t offset = fileOffset + line.Start;
      int motion = kNotShort;
      const int32_t* v = line.V;  // the line's words from its X on
      const int lexedMotion = line.Motion < 0 ? G_NONE : line.Motion;
      if (plain.Holds(line) && (motion = ShortGLineMotion(lexedMotion, v, state)) != kNotShort) {
        if (lineIndex % G_BLOCK_LINES == 0 && !sink) {
          state.Line = lineIndex;
          state.Offset = offset;
          tp.States.Append(state);
        }
        if (!flagsKept) {
          state.UpdateFlags();
          tp.IsWordsLineParsed = true;
          flagsKept = true;
        }
        TakeShortMotion(lineIndex, offset, motion, line.V, state);
        // The batch takes the line's words as lexed; only the reader's own generation needs
        // them as parsed words.
        if (!sink) {
          words.W[GW_TEXT] = 0;
          words.W[GW_MOTION] = motion;
          std::memcpy(words.W + LX_FIRST_WORD, line.V, sizeof line.V);
          words.W[GW_FLAGS] = state.Flags;
        }
      } else {
        if (line.Kind == LK_LONG) return GERR_LONG_LINE;
        if ((line.Flags & LF_SEMICOLON) && tp.IsWordsLineParsed) return GERR_FORMAT;
        state.Line = lineIndex;
        state.Offset = offset;
        if (lineIndex % G_BLOCK_LINES == 0 && !sink) tp.States.Append(state);
        if (line.Kind == LK_WORDS) {
          int code;
          if (line.InchIn >= 0 && line.InchIn != state.Inch) {
            // Converted in the inch mode the lexer expected, not the one in force: parsed again.
            InitGWords(words);
            int parsed = line.Comment;
            code = tp.ParseLine(text + line.Start, parsed, words, state, nullptr);
          } else {
            for (int i = 0; i < line.NLogs; ++i) LogUnsupportedCode(log[i].Letter, log[i].Number);
            code = line.Code ? line.Code : ApplyLexedWords(line, words, state);
          }
          log += line.NLogs;
          if (code) {
            KeepGErrLine(text + line.Start, line.Len);
            return code;
          }
          // Blanks alone are no words: an indented ';' header stays a comment.
          if (!tp.IsWordsLineParsed) tp.IsWordsLineParsed = (line.Flags & LF_HAS_WORD) != 0;
          plain = TPlainHead(state.Inch);
        } else {
          InitGWords(words);
          if (line.Kind == LK_COMMENT_ONLY) words.W[GW_MOTION] = G_COMMENT_ONLY;
        }
        const int m = words.W[GW_M];
        if (m == VCMD_SPINDLE_CW || m == VCMD_SPINDLE_CCW || m == VCMD_SPINDLE_OFF) {
          ++tp.NSpindleCodes;
        }
        motion = words.W[GW_MOTION];
        v = words.W + LX_FIRST_WORD;
      }
      if (!sink) {
        tp.GenerateLineCmds(words, state, cmdBuffer);
      } else {
        PrepareKeep(*sink);
        if (sink->Keep(motion, v, state)) tp.LineSink = sink = sink->Sink->Full(sink, state);
      }
      ++tp.LineCount;
    }
  }
  return GERR_NONE;
}

namespace {

// The next chunk of f: the bytes carried from the chunk before (the start of its unfinished
// last line), then what follows in the file. False when the file gives less than it should.
bool ReadChunk(FILE* f, const TLexChunk* before, int64_t& remaining, TLexChunk& chunk) {
  char* const text = chunk.Text.data();
  int carry = 0;
  chunk.Offset = 0;
  if (before) {
    carry = before->Length - before->LinesEnd;
    std::memcpy(text, before->Text.data() + before->LinesEnd, static_cast<size_t>(carry));
    chunk.Offset = before->Offset + before->LinesEnd;
  }
  const int64_t want = std::min<int64_t>(G_CHUNK_BYTES - carry, remaining);
  if (static_cast<int64_t>(std::fread(text + carry, 1, static_cast<size_t>(want), f)) != want) {
    return false;
  }
  remaining -= want;
  chunk.Length = carry + static_cast<int>(want);
  // The chunk holds the file's last byte: a last line without a line feed ends there, unless
  // it ends in a zero byte, which leaves it unfinished.
  if (remaining == 0 && text[chunk.Length - 1] != 0) {
    chunk.LinesEnd = chunk.Length;
  } else {
    const void* lf = memrchr(text, '\n', static_cast<size_t>(chunk.Length));
    chunk.LinesEnd = lf ? static_cast<int>(static_cast<const char*>(lf) - text) + 1 : 0;
  }
  return true;
}

}  // namespace

int ReadLexedChunks(TToolpath& tp, FILE* f, int64_t size, TGState& state, TVecCmd& cmdBuffer,
                    TLexPool& pool, int& carry, const std::function<int(int64_t)>& chunkDone) {
  const TLexSetup setup = GetLexSetup();
  // A ring of chunks: those after the one whose lines are applied here are read and lexed on
  // the pool's threads meanwhile.
  constexpr int N = TLexPool::kChunks;
  TLexChunk chunks[N];
  for (TLexChunk& c : chunks) c.Text.resize(G_CHUNK_ALLOC);
  const TLexChunk* before[N] = {};  // the chunk each one's read follows
  int64_t left[N] = {};             // the bytes not read after each chunk
  // The ring's ends, taken by this thread and by the pool's thread that has just read a chunk.
  std::mutex ringLock;
  bool readWell[N] = {};  // the chunk is read, and well
  int applied = 0;        // the chunk whose lines are applied here
  int last = 0;           // the chunk submitted last
  int inch = state.Inch;  // the inch mode before the applied chunk
  bool stopped = false;   // no more chunks are wanted
  // Submits the chunks after the last while the ring has room and the last is read and leaves
  // bytes to read. Under ringLock.
  TLexRead read;
  const auto fill = [&] {
    for (int n = (last + 1) % N; !stopped && n != applied && readWell[last] && left[last] > 0;
         n = (last + 1) % N) {
      before[n] = &chunks[last];
      readWell[n] = false;
      // The inch mode is a guess until the lines before are applied: a line converted in
      // another one is parsed again.
      chunks[n].Inch = inch;
      pool.SubmitUnread(chunks[n], setup, read);
      last = n;
    }
  };
  read = [&](TLexChunk& c) {
    const auto i = static_cast<size_t>(&c - chunks);
    int64_t remaining = before[i] ? left[before[i] - chunks] : size;
    const bool ok = ReadChunk(f, before[i], remaining, c);
    std::lock_guard<std::mutex> lock(ringLock);
    left[i] = remaining;
    readWell[i] = ok;
    // The next chunk is read as soon as this one is, not when the lines reach it.
    fill();
    return ok;
  };
  carry = 0;
  if (size <= 0) return GERR_NONE;
  chunks[0].Inch = inch;
  pool.SubmitUnread(chunks[0], setup, read);
  int code = GERR_NONE;
  for (int i = 0;; i = (i + 1) % N) {
    TLexChunk& chunk = chunks[i];
    {
      // The chunk before is finished: its place takes the next chunk to read.
      std::lock_guard<std::mutex> lock(ringLock);
      applied = i;
      inch = state.Inch;
      fill();
    }
    // A chunk the file did not give whole stops the read after the lines before it, where the
    // read one chunk at a time would have met it. No chunk follows one not read well.
    if (!pool.WaitRead(chunk)) {
      pool.Finish(chunk);
      code = GERR_READ;
      break;
    }
    code = ApplyLexedChunk(tp, pool, chunk, state, cmdBuffer);
    pool.Finish(chunk);
    carry = chunk.Length - chunk.LinesEnd;
    if (!code && carry > G_MAX_LINE) code = GERR_LONG_LINE;
    if (!code) code = chunkDone(left[i]);
    if (code || left[i] == 0) break;
  }
  // The chunks read ahead are not wanted: none is submitted any more, and those that were are
  // finished (not under ringLock, which a read that is running takes).
  int end = 0;
  {
    std::lock_guard<std::mutex> lock(ringLock);
    stopped = true;
    end = last;
  }
  for (int n = applied; n != end;) {
    n = (n + 1) % N;
    pool.Finish(chunks[n]);
  }
  return code;
}
