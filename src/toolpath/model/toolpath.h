#pragma once
// The toolpath: one G-code program in memory and on disk. The source file stays open; a modal
// state snapshot is kept every 1024 lines and the machine vector commands in a file-backed
// array, so a program of millions of lines costs the two mapped files and four cached blocks.
// The G-code reader fills it (toolpath/gcode/), the command generation appends its commands
// (toolpath/commands/), the listing, the work loop and the time estimate query it.
//
// Built and changed on the user-interface thread only. While a machine command runs, the work
// thread reads the active command list; the commands that would reload it are disabled then.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/files/map_array.h"
#include "common/math/geometry.h"
#include "document/vectors/layer_gcode.h"
#include "toolpath/model/cmd_list.h"
#include "toolpath/model/g_state.h"
#include "toolpath/model/line_block.h"
#include "toolpath/model/path_import.h"
#include "toolpath/model/step_divider.h"
#include "toolpath/model/vec_cmd.h"
#include "toolpath/writer/program_write.h"

struct TGStartInfo;
struct TGenBatch;
struct TGenState;
struct TQ4ReadTime;

// Toolpath file error codes (message 507 shows the code and its text).
enum : int {
  GERR_NONE = 0,
  GERR_OPEN = 1,        // 509 "Can't open file"
  GERR_READ = 2,        // 510 "Error reading file"
  GERR_LONG_LINE = 3,   // 511 "Text line is too long"
  GERR_EOF = 4,         // 512 "Wrong End of File"
  GERR_COMMAND = 5,     // 513 "Wrong command"
  GERR_NUMBER = 6,      // 514 "Wrong number"
  GERR_FORMAT = 7,      // 515 "Wrong string format"
  GERR_RANGE = 8,       // 516 "Wrong value range"
  GERR_FORMAT2 = 9,     // 517 "Wrong string format"
  GERR_NO_PARAM = 10,   // 646 "Parameter not found"
  GERR_DXF = 11,        // 647 "Wrong DXF file format"
  GERR_BREAK = 12,      // 662 "User break"
  GERR_POLYLINES = 13,  // 722 "Only polylines allowed"
  GERR_ARCS = 14,       // 723 "Arcs not allowed"
  GERR_XY_PLANE = 15,   // 174 "XY plane is only allowed"
  GERR_POLYLINE = 16,   // 1328 "Error reading poliline"
};

// The chunk the reader fills from the file, and the carried-over unfinished line's room.
constexpr int G_CHUNK_BYTES = 0x80000;
constexpr int G_CHUNK_ALLOC = 0x80004;
// The longest line before its line feed.
constexpr int G_MAX_LINE = 511;

class TToolpath {
 public:
  TToolpath();
  ~TToolpath();
  TToolpath(const TToolpath&) = delete;
  TToolpath& operator=(const TToolpath&) = delete;

  // ---- Model (toolpath/model/) ----
  void Reset(bool freeCaches, bool keepFile);
  // len in 1/16000 mm to steps of the slot, half away from zero.
  int LenToSteps(int64_t len, int slot) const;
  double SnapUnitsToMm(int64_t len, int slot) const;
  void StepsToMm(const int32_t reference[2], const int32_t view[2], int x, int y, double& outX,
                 double& outY, bool useView, bool machine) const;
  void ExtendBounds(int32_t x, int32_t y);
  void UpdateLineRange();
  int FirstCmdOfLine(int line, bool fullSearch);
  int GetLineCmds(int line, int& first);
  int FindWorkingCmd(bool fromStart);
  int FetchBlock(int block, TLineBlock& cache);
  // The block between two snapshots read and parsed into the cache; it only reads the toolpath,
  // so threads may parse blocks beside each other (toolpath/model/block_read_ahead.h).
  int ParseLineBlock(int block, const TGState& start, const TGState& end, TLineBlock& cache);
  void FetchLineBlock(int line);
  int GetLineState(int line, TGState& state, bool withLine, TLineBlock* cache = nullptr);
  int GetCmdState(int cmd, TGState& state, bool fullSearch);
  int GetFeedAtCmd(int cmd, bool withOverride);
  static void ApplyWords(TGState& state, const TGWords& words, int line);
  void ApplyCmdToState(TGState& state, const TVecCmd& cmd) const;
  // 1 when the line has commands and every one of them is rapid.
  int IsFastLine(int line);
  // The next run of rapid lines after the line's own run (the last line when none follows), or
  // backward the first line of the line's run or of the nearest run before it (0 when none). A
  // line outside the program is answered unchanged.
  int FindFastLine(int line, bool backward);
  // Listing selection; returns 1 when the range was taken.
  int SetSelRange(int first, int last, bool force, bool showStatus, bool redraw);
  // The active command list (read mode), its count and one record; null outside the list.
  int CmdCount() const;
  const TVecCmd* GetCmd(int i);
  // The commands from i on that lie one after another in memory: their count (0 outside the
  // list) with the first one's address in first, valid until the next command is asked.
  int GetCmdRun(int i, const TVecCmd*& first);
  bool IsPrimaryListActive() const { return ActiveList == &Cmds; }
  // Makes the surface-corrected list the active one (when it holds commands) or the list read
  // from the file; nothing while the read list is empty or the state is already in force.
  void SetSurfCorrected(bool on);
  int GetSnapshotCount() const;
  // The file names of the working files (data folder, document's name, configuration tag).
  std::string StateFileName() const;     // "imggs.kwv"
  std::string CmdFileName() const;       // "imgmv.kwv"
  std::string SurfCmdFileName() const;   // "imgmvs.kwv"

  // ---- Reader (toolpath/gcode/) ----
  // file: the opened source (ownership passes here); path: its name (kept for re-reading and
  // for the work state). Returns a GERR_ code; shows the message itself.
  int Read(FILE* file, const std::string& path, bool reopen, bool pathMode, int scanFlag,
           int layer);
  // Text mode when words/spans are given (a block for the listing), command mode otherwise.
  int ParseBlock(char* text, int length, int& carry, TGState& state, int32_t fileOffset,
                 int& lineIndex, TVecCmd* cmdBuffer, TGWords* wordsOut, TGSpan* spansOut);
  int ParseLine(char* text, int& length, TGWords& words, TGState& state, TGSpan* spans);
  // Path mode (toolpath/gcode/path_mode.cpp): the line's move added to PathImport; GERR_XY_PLANE
  // outside the XY plane, else GERR_NONE.
  int AddLineToPath(const TGWords& words, const TGState& state);
  // Ends the buffered run when kind differs from it (or hands on a full buffer of that kind).
  void FlushPathRun(int kind);

  // ---- Command generation (toolpath/commands/) ----
  void PrepareCmdList(bool begin);
  // The generation state between two lines, and putting one back (R: the modal radius, which
  // an arc too short for its chord changes).
  TGenState SaveGenState(int32_t r) const;
  void LoadGenState(const TGenState& gen);
  // Generates the commands of one parsed line (its words already applied to the state).
  void GenerateLineCmds(const TGWords& words, TGState& state, TVecCmd& buffer);
  void AddCmd(TVecCmd& buffer, const TVecCmd& cmd, const TGState& state, int feed = G_NONE);
  void AddFeedCmd(const TVecCmd& templ, int feed);
  // AddCmd for a move, inline (toolpath/commands/add_move.h).
  void AddMoveCmd(TVecCmd& buffer, int64_t dx, int64_t dy, int64_t dz, const TGState& state,
                  int feed = G_NONE);
  int MoveTo(const TGState& state, int64_t x, int64_t y, int64_t z, TVecCmd& buffer,
             bool noPlungeSplit);
  // MoveTo a point already on the grid, given in steps of each slot (StepDiv[] renewed).
  int MoveToGrid(const TGState& state, const int64_t steps[3], TVecCmd& buffer,
                 bool noPlungeSplit);
  // Asked before every move: the three tests are joined as one, the renewal kept out of line.
  void RenewStepDivs() {
    if ((int{StepDiv[0].D != Step[0]} | int{StepDiv[1].D != Step[1]} |
         int{StepDiv[2].D != Step[2]}) != 0) [[unlikely]] {
      RenewStepDivsNow();
    }
  }
  void RenewStepDivsNow();
  int ArcTo(TGState& state, TVecCmd& buffer, bool byRadius);
  int SplineTo(const TGState& state, TVecCmd& buffer);

  // ---- Transforms (toolpath/transform/) ----
  // Where the program starts working (toolpath/transform/start_info.h); 0 when the active list
  // is empty or a line block cannot be read.
  int AnalyzeStart(TGStartInfo& info);
  // Writes the program shifted, rotated or resized (TRANSFORM_*, toolpath/transform/
  // transform_kind.h: a shift by (dx, dy) micrometres moves it by (-dx, -dy), a rotation by
  // angleOrScaleX degrees counter-clockwise, a resize by angleOrScaleX and scaleY) into the
  // file, CR LF lines with C-locale numbers. 1 written, or 1 with no file when the transform
  // changes nothing; 0 when it cannot (no lines, a whole turn, a factor of 0, a write error);
  // WRITE_KEPT when the progress stopped it. A file not written whole is removed, errno then
  // saying why.
  int WriteEx(int kind, const std::string& fileName, int32_t dx, int32_t dy,
              const TGStartInfo& info, double angleOrScaleX, double scaleY,
              const TWriteProgress& progress);

  // ---- Source ----
  std::unique_ptr<FILE, int (*)(FILE*)> File{nullptr, fclose};
  std::string FilePath;
  int64_t FileSize = 0;
  int LineCount = 0;
  bool IsWordsLineParsed = false;  // governs ';' (a comment before, an error after)
  int CurLine = -1;
  int MaxBlockText = 0;  // largest block text plus 4

  // ---- Statistics of the last read ----
  int NArcs = 0, NSplines = 0, NZWithXyMoves = 0, NSpindleCodes = 0;

  // ---- Steps ----
  int Step[3] = {200, 100, 100};  // 1/16000 mm per motor step of slots 0..2
  int StepMkmX = 12, StepMkmY = 6;
  double MinStepMkm = 6;
  double CurveTol = 12.5;  // largest step / 16, micrometres
  int32_t FastPlungeZ;     // 1/16000 mm on the Z grid, G_NONE when off

  // ---- Bounds, length, time ----
  int32_t Min[3] = {}, Max[3] = {};  // steps while appending, micrometres after reading
  int32_t ZMinCopy = 0, ZMaxCopy = 0;
  double LengthMm = 0;
  int64_t TimeMs = 0;
  int StartFeed = 0;
  // The simple model's figures the read joined as it wrote the list, for the estimate at its
  // end (toolpath/time/q4_read.h); null when it joined none.
  std::shared_ptr<const TQ4ReadTime> ReadTime;

  // ---- Generation state ----
  int64_t GridPos[3] = {};  // 1/16000 mm on the step grid
  int32_t LineEnd[3] = {};  // micrometres, end of the last line that made commands
  int CurFeed = 0;
  int64_t Acc[3] = {};      // steps
  int32_t PosMkm[3] = {};
  bool IsRapid = false;
  int32_t PrevPosMkm[3] = {};
  bool PrevRapid = false;
  bool IsTwoLevelZ = false;
  TStepDiv StepDiv[3];  // dividers by Step[], renewed when a step changes
  // GridPos[] in steps as the last move left it and the step it was counted in: while GridPos[]
  // is still that point, a move's deltas need no division.
  struct TGridSteps {
    int64_t Pos = 0, Steps = 0, Step = 0;
  };
  TGridSteps GridSteps[3];
  // When set, the generated commands go here instead of the command file: the toolpath of a
  // worker of the read, which generates a stretch of lines on a thread of its own.
  TCmdList* CmdSink = nullptr;
  void EmitCmd(const TVecCmd& cmd) {
    if (CmdSink) {
      CmdSink->Append(cmd);
    } else {
      Cmds.Append(cmd);
    }
  }
  // EmitCmd of a record given as its three 64-bit words (PutCmdWords), inline in the moves'
  // generation: the record is written in whole, not cleared in the list first.
  [[gnu::always_inline]] void EmitCmdWords(uint64_t w0, uint64_t w1, uint64_t w2) {
    if (CmdSink) {
      CmdSink->AppendWords(w0, w1, w2);
      return;
    }
    TVecCmd cmd;
    PutCmdWords(cmd, w0, w1, w2);
    Cmds.Append(cmd);
  }
  // When set in command mode, the parsed lines are kept here for the read's workers instead of
  // being turned into commands, and the workers take the snapshots.
  TGenBatch* LineSink = nullptr;

  // ---- Index ----
  TMapArrayOf<TGState> States;
  TMapArrayOf<TVecCmd> Cmds;      // read from the file
  TMapArrayOf<TVecCmd> SurfCmds;  // surface-corrected
  TMapArrayOf<TVecCmd>* ActiveList;
  int FirstCmdLine = -1, LastCmdLine = -1;
  int CachedLine = -16, CachedCmd = -16;

  // ---- Text caches: two for state replay, two for the listing ----
  TLineBlock LineCache[2];
  TLineBlock ViewCache[2];
  // Loads the listing's two blocks around the line (clamped to the program): from 100 lines
  // into its block that block and the next, before that the block before and that block.
  // False when a block does not load.
  bool FetchViewBlocks(int line);
  // The line's text and its syntax spans from whichever listing cache holds it; false when
  // neither does.
  bool GetViewLine(int line, const char*& text, const TGSpan*& spans) const;

  // ---- Selection ----
  int SelFirstLine = -1, SelLastLine = -1;
  int SelFirstCmd = -1, SelLastCmd = -1;
  int SelSpare[2] = {-1, -1};
  int64_t SelTimeMs = 0;
  double SelLengthMm = 0;
  int SelStartFeed = 0;

  // ---- Curves ----
  std::vector<Txy> Points;  // the flattening buffer of G5 curves, 1/16000 mm

  // ---- The path a read in path mode builds (the vector import) ----
  TPathImport PathImport;

  // ---- The loaded layer (engraving) ----
  int Layer = -1;
  TGFileAttr Attr{};

  // ---- Work time of a command range (toolpath/time/) ----
  // Times commands first..last of the active list (last < 0 or past the end: to the end; below
  // first: first alone) by the model of the machine's board: milliseconds, optionally the
  // length of the moves in mm and the highest feed. The feed in force at the first command is
  // left in gVecTime.StartFeed. 1 on success; 0 when there is nothing to time (the outputs 0)
  // or the planner failed (it told the operator).
  int GetVectorsTime(int first, int last, int64_t& timeMs, double* lengthMm = nullptr,
                     int* maxFeed = nullptr);
};

extern TToolpath gToolpath;

// The feed with the operator's override applied (the loaded layer's material in the engraving
// work mode, MillVOvrPercent otherwise); a rapid feed only when the override covers rapids.
int ApplyFeedOverride(int feed, bool rapid);
