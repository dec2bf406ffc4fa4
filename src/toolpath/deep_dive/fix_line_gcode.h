#pragma once
// The small G-code writer of the corrected relief programs: moves in millimetres with three
// decimals whatever the source's unit, G0 on every rapid line and G1 only when the motion
// changes, the spindle started before the first approach, the cut of a line pass and the link
// to the next one taken from the source's commands. Lines are built as data; the one '%' of a
// comment is written as a character, never through a format.

#include <cstdint>
#include <string>

#include "toolpath/model/vec_cmd.h"

class TDeepDive;
class TProgramFile;
class TToolpath;
struct TDivePass;

// The writer takes the spindle, the feeds and the safe height the check run found, and keeps
// the last motion code and position written, the lines written and the Z-break mark in the
// checker's writer state.
class TFixLineGCode {
 public:
  // Starts the writer state: no motion code, position 0, no line, no Z break.
  TFixLineGCode(TProgramFile& file, TDeepDive& dd, TToolpath& tp);

  // The line of a move to the target (micrometres), with "G<g>" when the motion changes or is
  // rapid; false, with the motion code as it was, when no axis changes (nothing to write).
  bool FormatMove(std::string& line, int g, int32_t x, int32_t y, int32_t z);
  // Writes the line and counts it.
  void Write(const std::string& line);
  // With a pending spindle (cleared here): its start at the origin. Then up to the safe height
  // and over the start point of the command.
  void WriteApproach(int cmd, bool* spindlePending);
  // Cuts the pass in the direction (true: toward higher X); with plunge, first down to its entry
  // at the plunge feed, the first cutting line carrying the XY feed. Without, a tool that is not
  // at the entry goes there first (down at the plunge feed, like a plunge). True when the pass
  // was cut against its own direction.
  bool WritePass(const TDivePass& pass, bool direction, bool plunge);
  // From the start point of one command to that of another: along the source's commands when
  // they stay close, else (breakAllowed) up, over and down to the entry's depth ("zbreak"), or a
  // straight line. entryCmd: the command whose start height the cut after the link begins at.
  void WriteLink(int from, int to, bool breakAllowed, int entryCmd);

  // A command of the active list by value; a zero record outside it.
  TVecCmd CmdAt(int i) const;

 private:
  void WriteMove(int g, int32_t x, int32_t y, int32_t z);

  TProgramFile& File;
  TDeepDive& Dd;
  TToolpath& Tp;
  std::string Line;
};

// A special command, or a move that changes neither X nor Y.
bool IsFixSkipCmd(const TVecCmd& c);
