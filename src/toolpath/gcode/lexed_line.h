#pragma once
// One G-code line read apart from the lines around it: where it lies, what its comment does, its
// words with their values, the codes it logs and the error that stopped it. Lines are lexed so
// on several threads at once; what their words do to the modal state is worked out afterwards,
// line after line in file order (ApplyLexedWords), and gives what TToolpath::ParseLine gives.

#include <cstdint>
#include <cstring>
#include <vector>

#include "toolpath/gcode/gcode_line_rules.h"
#include "toolpath/model/g_state.h"

// What a lexed line is.
enum : uint8_t {
  LK_WORDS = 0,         // text before its comment: its words were read
  LK_EMPTY = 1,         // nothing at all
  LK_COMMENT_ONLY = 2,  // a comment from its first character
  LK_LONG = 3,          // longer than G_MAX_LINE: the read stops there
};

// Flags of TLexedLine::Flags.
constexpr uint8_t LF_SEMICOLON = 1;  // its comment starts with ';'
constexpr uint8_t LF_HAS_WORD = 2;   // something but blanks before its comment

// The values of GW_X .. GW_Q, in TGWords' order.
constexpr int LX_FIRST_WORD = GW_X;
constexpr int LX_WORDS = GW_Q - GW_X + 1;

struct TLexedLine {
  int32_t Start;    // offset of the line's first byte in its chunk
  int16_t Len;      // characters before the line end and a CR before it
  int16_t Comment;  // characters before the comment (Len when none)
  int16_t Parsed;   // characters read when the words stopped (error or comment)
  uint8_t Kind;     // LK_
  uint8_t Flags;    // LF_
  uint8_t Code;     // the error of the words themselves (GERR_), 0 when none
  uint8_t NLogs;    // unknown codes logged, in TLexSlice::Logs
  int8_t InchIn;    // the inch mode the values were converted in, -1 when they do not depend on it
  int8_t SetInch;   // G70 or G20 1, G71 or G21 0, -1 when the line sets neither
  int8_t SetIncremental;  // G91 1, G90 0, -1
  int8_t Motion;          // 0, 1, 2, 3, 5, 74, -1 when none
  int16_t Plane;          // the drive-slot plane of the line's G17/G18/G19, 0 when none
  int32_t V[LX_WORDS];    // GW_X .. GW_Q as ParseLine leaves them
};

// An unknown code a line logs.
struct TLexLog {
  char Letter;
  int Number;
};

// What the lexing takes from the options, read once by the thread that starts the read.
struct TLexSetup {
  int OfAxis[3];       // drive slot of X, Y, Z
  int16_t PlaneOf[3];  // drive-slot plane of G17, G18, G19
};

// The options in force.
TLexSetup GetLexSetup();

// The lexed lines of a run of lines, and their logged codes in order. A cache line of its own:
// the slices of a chunk lie side by side and are lexed on several threads at once, each adding a
// line at a time: slices sharing a cache line took it from each other at every line added.
struct alignas(64) TLexSlice {
  std::vector<TLexedLine> Lines;
  std::vector<TLexLog> Logs;
};

// Lexes the lines of text[begin, end) into slice (appended). Every line but the last ends in a
// line feed; the last ends at end when it has none. Stops after a line longer than G_MAX_LINE.
// inch: the inch mode expected before the first line.
void LexLines(const char* text, int begin, int end, int inch, const TLexSetup& setup,
              TLexSlice& slice);

// The words and the state after a lexed line of kind LK_WORDS without an error, whose values
// were converted in the state's inch mode (or do not depend on it): what ParseLine answers.
// Every word is set. Always inline: the reader applies every line with it.
[[gnu::always_inline]] inline int ApplyLexedWords(const TLexedLine& line, TGWords& words,
                                                  TGState& state) {
  if (line.Plane) state.Plane = line.Plane;
  if (line.SetInch >= 0) state.Inch = line.SetInch;
  if (line.SetIncremental >= 0) state.Incremental = line.SetIncremental;
  words.W[GW_TEXT] = 0;
  words.W[GW_MOTION] = G_NONE;
  std::memcpy(words.W + LX_FIRST_WORD, line.V, sizeof line.V);
  words.W[GW_FLAGS] = 0;
  return ApplyGLineMotion(line.Motion < 0 ? G_NONE : line.Motion, words, state);
}
