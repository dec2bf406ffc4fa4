#include "toolpath/dxf/read_dxf.h"

#include <unistd.h>

#include <cstdio>
#include <optional>

#include "common/files/file_replace.h"
#include "common/frame/escape_key.h"
#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/drawing/colour_map.h"
#include "document/drawing/entity_path.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_table.h"
#include "document/seams/view_services.h"
#include "toolpath/dxf/dxf_contour.h"
#include "toolpath/dxf/dxf_file_map.h"
#include "toolpath/dxf/dxf_notice.h"
#include "toolpath/dxf/dxf_reader.h"
#include "toolpath/dxf/dxf_zero.h"
#include "toolpath/gcode/gcode_errors.h"
#include "toolpath/model/toolpath.h"
#include "common/files/regular_file.h"

namespace {

constexpr int STR_LOADING_LINES = 520;    // "Loading toolpath file: %d lines"
constexpr int STR_FIND_LIMITS = 650;      // "Find drawing limits..."
constexpr int STR_SETTING_ZERO = 651;     // "Setting workpiece zero point..."
constexpr int MSG_NO_ENTITIES = 658;      // "No entities were found in DXF file."
constexpr int MSG_LIMITS_EXCEEDED = 660;  // "Drawing limits exceeds %d mm "
constexpr int STR_USER_BREAK = 662;       // "User break"

// The largest drawing a program is made of: 5000 mm either way.
constexpr int kMaxDrawingMm = 5000;
constexpr int64_t kMaxDrawingUm = int64_t{kMaxDrawingMm} * 1000;

// The program is written through a buffer this large.
constexpr size_t kWriteBuffer = 1 << 20;

// Asked every 10000 lines: Esc stops the read, else the count shows on the status bar.
bool ShowReadProgress(int lines) {
  if (IsEscPressed()) return false;
  std::string text = FormatF(LoadStr(STR_LOADING_LINES).c_str(), lines);
  AppendPressEscText(text);
  Ui().SetStatusText(text);
  return true;
}

// A record without a colour counts as colour 0, as a group 62 of 0 would.
void GiveDefaultColours(std::vector<TDxf>& records) {
  for (TDxf& r : records) {
    if (r.Colour >= 0) continue;
    r.Colour = 0;
    if (!gLayers) continue;
    if (gLayers->ColourUse[0]++ == 0) ++gLayers->NColours;
  }
}

// The drawing's bounds, checked and moved so that its anchor lies at (0, 0). boxShown tells
// that the failure was told in a message box of its own.
int PlaceDrawing(std::vector<TDxf>& records, const TReadDxfOutput& out, const std::string& notice,
                 TDxfBounds& bounds, bool& boxShown) {
  Ui().SetStatusText(LoadStr(STR_FIND_LIMITS));
  for (const TDxf& r : records) AddDxfBounds(bounds, r);
  if (records.empty()) {
    // What was left out is the likely reason that nothing is left.
    std::string text = LoadStr(MSG_NO_ENTITIES);
    if (!notice.empty()) text += "\n\n" + notice;
    ErrorWin(text);
    SetGErrLine("GetCount() = 0");
    boxShown = true;
    return GERR_READ;
  }
  if (bounds.Width() > kMaxDrawingUm || bounds.Height() > kMaxDrawingUm) {
    ErrorWin(FormatF(LoadStr(MSG_LIMITS_EXCEEDED).c_str(), kMaxDrawingMm));
    SetGErrLine("Work area too big");
    boxShown = true;
    return GERR_READ;
  }
  Ui().SetStatusText(LoadStr(STR_SETTING_ZERO));
  const TDxfBounds unshifted = bounds;
  const int anchor = out.Contour ? DXF_ZERO_LEFT_BOTTOM : XOptions.DxfWpzPos;
  const auto [dx, dy] = DxfZeroShift(anchor, bounds);
  for (TDxf& r : records) r.Shift(dx, dy);
  bounds.Shift(dx, dy);
  if (out.Bounds) {
    *out.Bounds = XOptions.IsDxfOrigXY0
                      ? TRect{unshifted.MinX, unshifted.MinY, unshifted.MaxX, unshifted.MaxY}
                      : TRect{};
  }
  return GERR_NONE;
}

// Writes the program to a temporary file beside its name, which it takes once complete.
int WriteProgram(std::vector<TDxf>& records, const std::string& path) {
  int code = GERR_NONE;
  const bool written = ReplaceFile(path, [&](int fd) {
    const int own = ::dup(fd);
    std::FILE* f = own >= 0 ? ::fdopen(own, "wb") : nullptr;
    if (!f) {
      if (own >= 0) ::close(own);
      return false;
    }
    std::setvbuf(f, nullptr, _IOFBF, kWriteBuffer);
    code = WriteGCodeFromDxf(records, nullptr, f, false, nullptr);
    const bool closed = std::fclose(f) == 0;
    return code == GERR_NONE && closed;
  });
  if (written) return GERR_NONE;
  if (code != GERR_NONE) return code;
  SetGErrLine(path.c_str());
  return GERR_OPEN;
}

// Loads the written program as the toolpath; the toolpath reader tells its own errors.
int LoadProgram(const std::string& path, bool& boxShown) {
  std::FILE* f = OpenRegularFileStream(path);
  if (!f) {
    SetGErrLine(path.c_str());
    return GERR_OPEN;
  }
  const int code = gToolpath.Read(f, path, false, false, 0, -1);
  boxShown = code != GERR_NONE;
  return code;
}

int MakeResult(std::vector<TDxf>& records, const TReadDxfOutput& out, bool& boxShown) {
  if (out.Contour) {
    const int code = OrderEntitiesByColour(records, false, out.Sort);
    return code ? code : DxfToContour(records, *out.Contour);
  }
  if (!out.GCodePath.empty()) {
    int code = OrderEntitiesByColour(records, false, out.Sort);
    if (!code) code = WriteProgram(records, out.GCodePath);
    records.clear();
    return code ? code : LoadProgram(out.GCodePath, boxShown);
  }
  int layers = MapColoursToLayers();
  if (gLayers) gLayers->NColours = layers;
  const bool byColour = layers > 1;
  int code = OrderEntitiesByColour(records, byColour, out.Sort);
  if (!code) code = WriteGCodeFromDxf(records, out.VecPath, nullptr, byColour, nullptr);
  if (!code && byColour) AssignVecLyrMaterials();
  return code;
}

}  // namespace

int ReadDxf(const std::string& dxfPath, const TReadDxfOutput& out) {
  // A workpiece contour is no toolpath: reading one leaves the loaded program alone.
  if (!out.Contour) gToolpath.Reset(true, false);
  SetGErrLine(nullptr);
  if (!out.Contour && out.GCodePath.empty() && !out.VecPath) return GERR_OPEN;

  std::optional<TWaitCursor> wait(std::in_place);
  TDxfReadSettings settings;
  settings.Inches = XOptions.IsDxfInches != 0;
  settings.ContourMode = out.Contour != nullptr;
  settings.UseG5 = out.UseG5;
  // The steps the toolpath took from the configuration at its last reset.
  settings.StepX = gToolpath.StepMkmX;
  settings.StepY = gToolpath.StepMkmY;
  settings.Progress = ShowReadProgress;

  const size_t contourKept = out.Contour ? out.Contour->size() : 0;
  std::vector<TDxf> records;
  TDxfReadReport report;
  int code = GERR_NONE;
  {
    TDxfFileMap file;
    if (file.Open(dxfPath)) {
      code = ReadDxfRecords(file.Data(), file.Size(), settings, records, report);
    } else {
      SetGErrLine(dxfPath.c_str());
      code = GERR_OPEN;
    }
  }

  const std::string notice = code ? std::string() : DxfReadNotice(report, settings.Inches);
  bool boxShown = false;
  TDxfBounds bounds;
  if (!code) {
    GiveDefaultColours(records);
    code = PlaceDrawing(records, out, notice, bounds, boxShown);
  }
  if (!code) code = MakeResult(records, out, boxShown);
  records.clear();
  wait.reset();

  if (code == GERR_BREAK) {
    Ui().SetStatusText(LoadStr(STR_USER_BREAK));
  } else if (code && !boxShown) {
    ShowGFileError(code, report.Lines);
  }
  if (code) {
    if (out.Contour)
      out.Contour->resize(contourKept);
    else
      gToolpath.Reset(true, false);
    return code;
  }
  if (out.Extent) *out.Extent = bounds;
  if (!notice.empty()) YesNoDialog(notice, STR_CAPTION_INFO, MB_OK | MB_ICONINFORMATION);
  return GERR_NONE;
}
