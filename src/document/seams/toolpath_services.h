#pragma once
// What the layer table asks of the current toolpath: reading a layer's G-code file into it,
// its commands, the layer it belongs to, its attribute block, its time, and the line range
// selected in its listing, and what the work loop reads of it. The toolpath model answers
// (toolpath/services/); without it the do-nothing version (null/null_toolpath_services.h) never
// loads a toolpath. The vector import (vec_import_services.h) and the spindle-load record
// (spindle_load_services.h) are seams of their own.

#include <cstdint>
#include <string>

#include "document/vectors/layer_gcode.h"

// A word a source line does not have.
constexpr int32_t TOOLPATH_NO_WORD = INT32_MAX;

// One command of the loaded toolpath as the layer table reads it: 16-bit dx, dy, dz (dz 0x7fff
// marks a special command), the 16-bit surface correction, the position x, y, z at the start
// of the command in micrometres, and the line word: bits 0..30 the source line, bit 31 set for
// a rapid (G0) move, so the word is negative for a rapid move (in a vector layer's file, the
// move to the start of a figure).
struct TToolpathCmd {
  int16_t Dx = 0, Dy = 0, Dz = 0, SurfCorr = 0;
  int32_t X = 0, Y = 0, Z = 0, PenUp = 0;
};

// What the work loop reads of the toolpath.
// The G-code modal state at a command: the spindle's M-code letter ('C' 67 M03, 'D' 68 M04,
// 'E' 69 off), its speed, the working feed (micrometres per second) and whether coolant is on.
struct TToolpathGState {
  int32_t SpindleM = 'E';
  int32_t SpindleS = 0;
  int32_t Feed = 0;
  bool IsCoolant = false;
  bool operator==(const TToolpathGState&) const = default;
};

class IToolpathServices {
 public:
  virtual ~IToolpathServices() = default;
  // Reads the G-code file into the toolpath on behalf of the slot's layer, which becomes the
  // loaded layer (its material's feed times the file's vectors); justWritten tells that the
  // file was made a moment ago. In the engraving work mode the reader also takes the
  // attribute block from the file's first line. 0 on success, else nonzero (the reader has
  // shown its own message and nothing is loaded).
  virtual int ReadToolpath(const std::string& fileName, bool justWritten, int slot) = 0;
  // Forgets the loaded file, the loaded layer and the attribute block; clears the commands and
  // the deep-dive check's results found in them.
  virtual void ResetToolpath() = 0;
  // Lines of the loaded file, 0 when nothing is loaded.
  virtual int GetToolpathLineCount() = 0;
  virtual int GetToolpathCmdCount() = 0;
  // Command i of the loaded toolpath; false when it cannot be read.
  virtual bool GetToolpathCmd(int index, TToolpathCmd& cmd) = 0;
  // The slot of the layer whose G-code file is loaded, -1 none.
  virtual int GetToolpathLyr() = 0;
  virtual void SetToolpathLyr(int slot) = 0;
  // The attribute block of the loaded file, zeroed when none.
  virtual TGFileAttr GetToolpathAttr() = 0;
  // The smaller of the X and Y motor steps in micrometres, at least 1.
  virtual double GetToolpathMinStepMkm() = 0;
  // The toolpath's motor step of axis 0..2 in 1/16000 mm: the configured step after the axis's
  // divider code; the line file's micrometres become steps with it.
  virtual int GetToolpathStepLen(int axis) = 0;
  // Computes the time, length and start feed of all loaded commands into the toolpath.
  virtual void CalcToolpathTime() = 0;
  // The toolpath's time in milliseconds.
  virtual int64_t GetToolpathTimeMs() = 0;
  // The selected line range, -1/-1 none; setting it redraws.
  virtual void GetToolpathSelRange(int& begin, int& end) = 0;
  virtual void SetToolpathSelRange(int begin, int end) = 0;
  // The active command list is the primary one, not the copy with the scanned surface applied.
  virtual bool IsToolpathPrimaryList() = 0;
  // Reads the file into the toolpath as the milling document. 0 on success; else nonzero with
  // the message id to show in errorId (0: shown already or nothing to show).
  virtual int OpenMillToolpath(const std::string& path, int& errorId) = 0;
  // The deep-dive check the program starts by itself on a toolpath just opened or scanned for:
  // where a relief toolpath plunges deeper than the limit; quiet (a resume under way, the end of
  // a surface scan) shows neither the summary nor the result dialog.
  virtual void CheckDeepDive(bool quiet) = 0;

  // ---- What the work loop asks while a vector or milling job runs ----
  // Line i of the toolpath is record i of its line file (GetToolpathCmd), a command index.
  // The G-code state at the command; false when it cannot be read.
  virtual bool GetToolpathGState(int line, TToolpathGState& gs) = 0;
  // The feed in force at the command, micrometres per second; 0 when none.
  virtual int GetToolpathFeedAt(int line) = 0;
  // The feed a feed command record (code 254) sets, micrometres per second.
  virtual int GetToolpathCmdFeed(const TToolpathCmd& cmd) = 0;
  // The spindle command entry (dx, dy, dz; dz 0x7fff) that switches the spindle to the M-code
  // letter at the speed.
  virtual void MakeSpindleCmd(int spindleM, int speed, int16_t entry[3]) = 0;

  // ---- What the work monitor reads ----
  // The length of all moves of the active list, mm (the done percentage of a running job).
  virtual double GetToolpathLenMm() = 0;

  // ---- What the information bar asks of the listing's current line ----
  // The first command of the source line, -1 when the line has none.
  virtual int GetToolpathLineFirstCmd(int line) = 0;

  // ---- What the copy of selected lines reads of a source line ----
  // The line's motion word (0, 1, 2, 3, 5, 74; modal when the line moves without one) and its
  // Z word in micrometres, each TOOLPATH_NO_WORD when the line has none; false when the line
  // cannot be read.
  virtual bool GetToolpathLineMove(int line, int32_t& motion, int32_t& z) = 0;
};

extern IToolpathServices* gToolpathServices;

// The installed services, or the do-nothing ones.
IToolpathServices& ToolpathServices();
