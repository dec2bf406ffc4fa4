// The TR_VEC view: the toolpath's line file read in place, one 24-byte record per frame, with
// an index of the records that start a line (a figure).

#include <algorithm>

#include "common/math/rounding.h"
#include "common/motion/step_dividers.h"
#include "document/layers/layer.h"
#include "document/seams/toolpath_services.h"
#include "trace/frames/frame_list.h"
#include "trace/trace_kinds.h"

namespace {

// dz of a command record; byte 0 of the record is then the command's code.
constexpr int16_t CMD_RECORD = 0x7fff;
constexpr uint8_t CMD_END = '^';
// The least feed of a view, mm/s.
constexpr double MIN_FEED = 0.1;

bool IsCommand(const TToolpathCmd& c) { return c.Dz == CMD_RECORD; }
uint8_t CommandCode(const TToolpathCmd& c) { return static_cast<uint8_t>(c.Dx & 0xFF); }
// A pen-up move that goes somewhere begins a figure.
bool StartsFigure(const TToolpathCmd& c) {
  return !IsCommand(c) && c.PenUp < 0 && (c.Dx != 0 || c.Dy != 0);
}

// Micrometres of the line file to toolpath steps; 0 when the toolpath has no step.
int32_t MkmToStepLenUnits(int32_t mkm, int stepLen) {
  return stepLen > 0 ? RoundToInt(16.0 * mkm / stepLen) : 0;
}

}  // namespace

int TFrameList::InitFromLines(const TLayer& layer) {
  Clear();
  kind = TR_VEC;
  IToolpathServices& path = ToolpathServices();
  const int count = path.GetToolpathCmdCount();
  if (!layer.IsUsed() || !layer.IsVector() || !layer.VecPath || count <= 0) return 0;
  nRecords = count;
  // Record 0 is the feed command at the head of the file: the first line begins after it.
  lineIndex.push_back(1);
  TToolpathCmd c;
  for (int i = 0; i + 1 < nRecords; ++i) {
    if (path.GetToolpathCmd(i, c) && StartsFigure(c)) lineIndex.push_back(i);
  }
  nLines = static_cast<int32_t>(lineIndex.size());
  feed = std::max(layer.Material.VecFeed / 1000.0, MIN_FEED);
  isMirror = 1;
  TPointF origin;
  layer.GetVecOrigin(origin);
  const int stepX = path.GetToolpathStepLen(AXIS_X), stepY = path.GetToolpathStepLen(AXIS_Y);
  mirrorX = stepX > 0 ? -(RoundToInt(16.0 * origin.x) / stepX) : 0;
  mirrorY = stepY > 0 ? -(RoundToInt(16.0 * origin.y) / stepY) : 0;
  return 1;
}

int TFrameList::ReadLineFileFrame(int i, TFrame& out) const {
  out = TFrame{};
  IToolpathServices& path = ToolpathServices();
  TToolpathCmd c;
  if (i < 0 || i >= nRecords || !path.GetToolpathCmd(i, c)) return 0;
  if (IsCommand(c)) {
    out.kind = CommandCode(c) == CMD_END ? FRM_END : FRM_START;
  } else {
    out.kind = i == nRecords - 1 ? FRM_END : i == 0 ? FRM_START : FRM_MOVE;
  }
  out.dx = c.Dx;
  out.dy = c.Dy;
  out.dz = c.Dz;
  out.x = MkmToStepLenUnits(c.X, path.GetToolpathStepLen(AXIS_X));
  out.y = MkmToStepLenUnits(c.Y, path.GetToolpathStepLen(AXIS_Y));
  out.flags = FRF_VEC | (StartsFigure(c) ? FRF_FIRST : 0);
  out.line = FrameToLine(i);
  return 1;
}

int TFrameList::FrameToLine(int i) const {
  if (kind != TR_VEC) {
    if (i < 0 || i >= static_cast<int>(frames.size())) return -1;
    return frames[static_cast<size_t>(i)].line;
  }
  if (i < 0 || i >= nRecords || nLines <= 0) return -1;
  const auto end = lineIndex.begin() + nLines;
  // The last line whose first record is not after i; a record before the first line is in it.
  const auto after = std::upper_bound(lineIndex.begin(), end, i);
  return std::max(0, static_cast<int>(after - lineIndex.begin()) - 1);
}

int TFrameList::LineToFrame(int line) const {
  if (GetCount() <= 0) return -1;
  if (kind == TR_VEC) {
    if (line < 0 || nLines <= 0) return 0;
    return lineIndex[static_cast<size_t>(std::min(line, nLines - 1))];
  }
  line = std::min(std::max(line, 0), std::max(GetLineCount() - 1, 0));
  const auto it = std::find_if(frames.begin(), frames.end(),
                               [line](const TFrame& f) { return f.line == line; });
  return it == frames.end() ? -1 : static_cast<int>(it - frames.begin());
}
