#pragma once
// The records of the deep-dive check's working files and of the correction writers. The files
// hold their records back to back from offset 0, little-endian, and nothing else.

#include <climits>
#include <cstdint>

class TToolpath;

// Flags of a pass.
enum : uint32_t {
  PASS_AFTER_RAPID = 1u,      // a rapid move came between the previous stored pass and this one
  PASS_FROM_BELOW = 2u,       // reached from the row below while an overlapping pass there was
                              // uncut; in the single-line fix: held back until it is cut
  PASS_FROM_ABOVE = 4u,       // the same toward the row above
  PASS_JOINED = 8u,           // joined from several pieces
  PASS_HAS_DIVE = 16u,        // a line dive lies on the pass
  PASS_STEPS_DOWN = 32u,      // the lines step toward lower Y at this pass
};

// The Y of a record past the valid passes.
constexpr int32_t PASS_NO_ROW = INT_MAX;

// One X line pass of the toolpath: 36 bytes. Lengths in 1/16000 mm unless said.
struct TDivePass {
  uint32_t Flags = 0;
  int32_t Y = 0;        // the line's Y as found; the row number after row assignment
  int32_t AvgY = 0;     // average Y of the pass's feed moves, micrometres
  int32_t XStart = 0;   // relative to the minimum X after row assignment
  int32_t XEnd = 0;
  int32_t FirstCmd = 0;
  int32_t LastCmd = 0;
  int32_t ZMin = 0;     // lowest and highest start Z of its feed commands, micrometres
  int32_t ZMax = 0;

  bool HasCmd(int i) const { return FirstCmd <= i && i <= LastCmd; }
  bool Has(uint32_t flag) const { return (Flags & flag) != 0; }
  int32_t XLo() const { return XStart < XEnd ? XStart : XEnd; }
  int32_t XHi() const { return XStart < XEnd ? XEnd : XStart; }
  // Sets ZMin and ZMax from the pass's commands in the toolpath's active list.
  void CalcZRange(TToolpath& tp);
};
static_assert(sizeof(TDivePass) == 36, "pass records are 36 bytes");

// The first word of a dive point.
constexpr uint32_t DIVE_CMD_MASK = 0x1FFFFFFFu;  // bits 0..28: the command index
constexpr uint32_t DIVE_KIND_MASK = 0xE0000000u;  // bits 29..31: what makes two dives differ
constexpr uint32_t DIVE_SINGLE_BIT = 0x40000000u;  // kind 3, a single line
constexpr uint32_t DIVE_LINE_BIT = 0x80000000u;    // a line dive (kinds 2 and 3)

// Dive kinds as the dialogs number them.
enum : int {
  DIVE_KIND_LINK = 1,    // "Next line Y moves"
  DIVE_KIND_PASS = 2,    // "Line passes"
  DIVE_KIND_SINGLE = 3,  // "Single lines"
};

// One command found too deep: 8 bytes.
struct TDivePoint {
  uint32_t Cmd = 0;   // DIVE_CMD_MASK, DIVE_SINGLE_BIT, DIVE_LINE_BIT
  int32_t Depth = 0;  // kind 1: the Z the move ends at; kinds 2, 3: how much deeper than the cut
                      // beside it (a negative multiple of 1600); 1/16000 mm

  int CmdIndex() const { return static_cast<int>(Cmd & DIVE_CMD_MASK); }
  int Kind() const {
    if (Cmd & DIVE_SINGLE_BIT) return DIVE_KIND_SINGLE;
    return (Cmd & DIVE_LINE_BIT) ? DIVE_KIND_PASS : DIVE_KIND_LINK;
  }
};
static_assert(sizeof(TDivePoint) == 8, "dive points are 8 bytes");

// The line of the command a dive point names, -1 when the toolpath has no such command.
int GetVecCmdLine(const TDivePoint& point);

// A cell of the depth grid the tool has not passed yet; cells count in 0.1 mm.
constexpr int16_t CELL_UNCUT = 32767;
// The width of a grid column, 0.1 mm in 1/16000 mm.
constexpr int32_t CELL_WIDTH = 1600;

// One (dive, source line) pair of the line-pass correction's index: 8 bytes.
constexpr uint32_t LIDX_LINE_MASK = 0x3FFFFFFFu;  // bits 0..29: the source line
constexpr uint32_t LIDX_JOIN_BIT30 = 0x40000000u;
constexpr uint32_t LIDX_JOIN_BIT31 = 0x80000000u;
struct TLineIdx {
  int32_t Dive = 0;
  uint32_t Line = 0;
};
static_assert(sizeof(TLineIdx) == 8, "line-index pairs are 8 bytes");

// A point of a line-pass correction's profile, micrometres; an upper or final Z of 0 is "not
// set" while the profile is built.
struct TXZ01 {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t UpperZ = 0;
  int32_t FinalZ = 0;
  int32_t Vertex = 0;  // 1 for a vertex of the toolpath, 0 for a point of the neighbour line
};
