// Reading a G-code file into the toolpath: the file streams through 512 KiB chunks (two at a
// time when its lines are lexed on other threads, one otherwise), every line is parsed and
// indexed here and turned into commands by the read's workers, the read shows its progress and
// stops at Esc. A file that fails leaves nothing loaded and no working files.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "common/frame/escape_key.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/system/short_turns.h"
#include "common/system/usable_processors.h"
#include "common/texts/string_table.h"
#include "document/seams/bar_services.h"
#include "document/seams/mill_view_services.h"
#include "document/seams/view_services.h"
#include "surface/grid/scan_grid.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/gcode/lex_pool.h"
#include "toolpath/gcode/lexed_read.h"
#include "toolpath/gcode/read_pipeline.h"
#include "toolpath/model/toolpath.h"
#include "toolpath/services/cur_mill_line.h"
#include "toolpath/spindle_load/spindle_load_file.h"

namespace {

constexpr int kLoadingFile = 203;  // "Loading file..."
// The line of the file's attribute block (a vector layer's G-code file) is never longer.
constexpr int kAttrLineBytes = G_MAX_LINE + 2;
// The threads that lex a read's lines at most: the read's generation wants the other processors.
// Three keep the lines lexed ahead of the reader on a busy machine, where two fell behind it.
constexpr int kLexThreads = 3;

// The file's size when it is a regular file a snapshot offset can address; -1 otherwise.
int64_t RegularFileSize(FILE* f) {
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

// The first line of the file, without its line end.
std::string FirstLine(FILE* f) {
  char line[kAttrLineBytes] = {};
  if (std::fseek(f, 0, SEEK_SET) != 0 || !std::fgets(line, sizeof line, f)) return {};
  size_t n = std::strlen(line);
  while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r')) --n;
  return std::string(line, n);
}

}  // namespace

int TToolpath::Read(FILE* file, const std::string& path, bool reopen, bool pathMode, int scanFlag,
                    int layer) {
  const int keptLine = CurLine;
  // A re-read keeps the surface applied when it was.
  const bool surfWasApplied = reopen && gScanGrid.IsOpen() && gScanGrid.IsSurfApplied;
  Reset(true, reopen);
  if (layer >= 0) Layer = layer;
  if (!reopen) {
    File.reset(file);
    FilePath = path;
  }
  if (!File) return GERR_OPEN;
  std::optional<TWaitCursor> wait(std::in_place);
  FILE* const f = File.get();
  const bool commandMode = !pathMode;
  // A path read draws the program into the import path; any other read leaves it alone.
  if (pathMode) PathImport.Begin();

  int code = GERR_NONE;
  TVecCmd cmdBuffer{};
  TGState state;
  if (commandMode) {
    if (!Cmds.BeginOverwrite(CmdFileName())) code = GERR_OPEN;
    PrepareCmdList(true);
  }
  const int64_t size = RegularFileSize(f);
  if (size < 0) code = GERR_OPEN;
  // Snapshots keep 32-bit file offsets.
  if (size > INT32_MAX) code = GERR_RANGE;
  if (!code && std::fseek(f, 0, SEEK_SET) != 0) code = GERR_READ;
  if (!code && !States.BeginOverwrite(StateFileName())) code = GERR_OPEN;
  FileSize = code ? 0 : size;

  if (!code) {
    std::vector<char> chunk(G_CHUNK_ALLOC);
    SetGErrLine(nullptr);
    state.Init();
    for (int i = 0; i < 3; ++i) {
      GridPos[i] = 0;
      LineEnd[i] = 0;
    }
    CurFeed = 0;
    Ui().SetStatusText(LoadStr(kLoadingFile));

    int carry = 0;
    int64_t offset = 0;  // file offset of the chunk's first byte (the carried line's)
    int64_t remaining = size;
    int shownPercent = -1;
    // In command mode the lines are parsed here and turned into commands on other threads; a
    // file of one chunk is generated here as well, as starting the threads would cost more.
    std::optional<TReadPipeline> pipeline;
    // The threads of a large file's read hand lines and batches to each other, this one too:
    // each of them takes short turns while they run.
    std::optional<TShortTurns> turns;
    if (commandMode && size > G_CHUNK_BYTES) {
      turns.emplace();
      pipeline.emplace(*this, state.R);
      if (pipeline->IsStarted())
        // The parse hands each full batch over and goes on in a new one.
        LineSink = pipeline->Begin(state);
      else
        pipeline.reset();
    }
    // After each chunk: its progress, and Esc stops the read.
    auto chunkDone = [&](int64_t left) {
      const int percent = static_cast<int>((size - left) * 100 / size);
      if (percent != shownPercent) {
        shownPercent = percent;
        BarServices().ShowDonePercent(percent);
      }
      return IsEscPressed() ? GERR_BREAK : GERR_NONE;
    };
    // A file of several chunks has its lines lexed on other threads, chunks ahead of this one.
    std::optional<TLexPool> lexPool;
    if (commandMode && size > G_CHUNK_BYTES && UsableProcessors() > 1) {
      lexPool.emplace(std::min(UsableProcessors() - 1, kLexThreads));
      if (!lexPool->IsStarted()) lexPool.reset();
    }
    if (lexPool) {
      code = ReadLexedChunks(*this, f, size, state, cmdBuffer, *lexPool, carry, chunkDone);
      lexPool.reset();
    } else {
      while (remaining > 0) {
        const int64_t want = std::min<int64_t>(G_CHUNK_BYTES - carry, remaining);
        const size_t got = std::fread(chunk.data() + carry, 1, static_cast<size_t>(want), f);
        if (static_cast<int64_t>(got) != want) {
          code = GERR_READ;
          break;
        }
        remaining -= want;
        const int length = carry + static_cast<int>(want);
        code = ParseBlock(chunk.data(), length, carry, state, static_cast<int32_t>(offset),
                          LineCount, commandMode ? &cmdBuffer : nullptr, nullptr, nullptr);
        if (code) break;
        offset += length - carry;
        code = chunkDone(remaining);
        if (code) break;
      }
    }
    if (!code && carry > 0) code = GERR_EOF;
    if (pipeline) {
      if (!code) pipeline->Submit(LineSink);
      LineSink = nullptr;
      if (code) pipeline->Stop();
      else pipeline->Finish(cmdBuffer, state.R);
    }

    if (!code) {
      state.Line = LineCount;
      state.Offset = static_cast<int32_t>(size);
      States.Append(state);
      if (!States.Close(false) || !States.OpenRead(StateFileName(), TMapOpen::Read)) {
        code = GERR_OPEN;
      }
    }
    // A file without a single line opened well but holds no program: it ends where one
    // should begin.
    if (!code && LineCount == 0) code = GERR_EOF;
    if (!code && commandMode) {
      // A snapshot's address holds only until the next one is asked: the window may move.
      int largest = 0;
      int32_t prev = States.GetItem(0)->Offset;
      for (int k = 1; k < States.Count(); ++k) {
        const int32_t offset = States.GetItem(k)->Offset;
        if (offset - prev > largest) largest = offset - prev;
        prev = offset;
      }
      MaxBlockText = largest + 4;
      for (TLineBlock& cache : LineCache) cache.Init(MaxBlockText);
      for (TLineBlock& cache : ViewCache) cache.Init(MaxBlockText);
    }
  }

  if (!code && commandMode) {
    // The program's end: a rewind unless it already stopped, then the end marker.
    const int last = cmdBuffer.IsSpecial() ? cmdBuffer.Code() : -1;
    if (last != VCMD_M0 && last != VCMD_M1 && last != VCMD_M2 && last != VCMD_M30) {
      TVecCmd rewind = cmdBuffer;
      rewind.MakeSpecial(VCMD_M30, 0);
      TGState endState = state;
      endState.Line = LineCount - 1;
      AddCmd(cmdBuffer, rewind, endState);
    }
    TVecCmd endMarker = cmdBuffer;
    endMarker.MakeSpecial(VCMD_LINE, 0);
    Cmds.Append(endMarker);
    if (!Cmds.Close(false) || !Cmds.OpenRead(CmdFileName(), TMapOpen::Read)) code = GERR_OPEN;
    if (!code) PrepareCmdList(false);
  }

  if (!code && pathMode) {
    // The last run joins the path.
    FlushPathRun(PATH_RUN_NONE);
    NZWithXyMoves = PathImport.ZWithXyMoves;
  }
  if (pathMode) PathImport.Active = false;

  if (code) {
    if (pathMode) PathImport.Path = TVecPath{};
    if (commandMode) Cmds.CloseDelete();
    States.CloseDelete();
    // Once the operator has seen the error, nothing says the file is still loading.
    BarServices().ShowDonePercent(0);
    Ui().SetStatusText("");
    wait.reset();
    ShowGFileError(code, LineCount + 1);
    // Nothing of the failed file stays loaded.
    Reset(false, false);
    return code;
  }

  if (reopen) {
    // The listing and the views come back to the line that was current.
    const int line = keptLine >= 0 && keptLine < LineCount ? keptLine : 0;
    if (this == &gToolpath) {
      // The lines the listing had cached went with the reset: it fetches its page again where
      // it stands, whether or not the current line moves.
      IMillViewServices& views = MillViewServices();
      int top = 0, cursor = 0;
      views.GetListingPos(top, cursor);
      views.ScrollListingTo(top, cursor);
      SetCurMillLine(line);
    } else
      CurLine = line;
  }
  if (commandMode && this == &gToolpath &&
      (IsMillMode() || (IsEngraveMode() && MillViewServices().IsSplitView())))
    OpenSgFile(surfWasApplied ? 1 : 0, scanFlag);
  if (IsEngraveMode()) ParseGFileAttrLine(Attr, FirstLine(f));
  if (IsMillMode() && commandMode) LoadSpindleLoadFile(path);
  // The pane may have been drawn while the program was away for the read: it shows it again.
  if (reopen && this == &gToolpath) MillViewServices().Redraw3DView();
  return GERR_NONE;
}
