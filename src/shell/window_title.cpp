/*
 * Builds the main window's title from a plain TTitleState, so the text depends on that state, the
 * string table and MakeWindowTitle. GetTitleState creates the state, ReadDocTitle adds the
 * document and current layer, and MakeFrameTitle joins the parts. The helpers each return one
 * piece, empty when it does not apply.
 */
#include "shell/window_title.h"

#include <charconv>
#include <string_view>

#include "common/config/config_file_names.h"
#include "common/files/path_names.h"
#include "common/frame/main_frame.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "document/doc/kwelt_doc.h"
#include "document/layers/layer_flags.h"
#include "document/layers/layer_table.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_queries.h"
#include "link/worker/work_thread.h"
#include "raster/material/material.h"
#include "trace/icont/icont_record.h"

namespace {

enum : int {
  kInputContour = 1181,
  kSurfScan = 904,
  kMilling = 903,
  kUnknown = 878,
  kImpactMarking = 535,
  kCo2Marking = 751,
  kDiodeMarking = 1317,
  kImpactEngraving = 902,
  kCo2Engraving = 752,
  kDiodeEngraving = 1318,
  kSelection = 539,
  kOnCylinder = 905,
  kMethodDot = 462,
  kMethodAmplitude = 464,
  kMethodCombine = 466,
  kStepFormat = 884,
  kFirstPass = 170,
  kSecondPass = 171,
};

// Both limits count characters, not bytes; CutChars does the counting.
constexpr size_t kMaxDocChars = 70;
constexpr size_t kMaxLayerChars = 40;

// The first n characters of UTF-8 text, or all of it; true when it was cut.
bool CutChars(std::string_view text, size_t n, std::string& out) {
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so a cut never splits a
    // character.
    const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    // The cut comes where character n + 1 starts: with n = 70, a text of 70 characters stays whole
    // and one of 71 loses its last.
    if (starts && chars++ == n) {
      out = text.substr(0, i);
      return true;
    }
  }
  out = text;
  return false;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  // Bytes of multi-byte UTF-8 characters lie outside A to Z and pass unchanged.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Fixed3(double value) {
  char buf[64];
  // to_chars ignores the locale, so the decimal separator is a point everywhere.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 3);
  return std::string(buf, res.ptr);
}

// The text with its "%.3lf" field given the number and its "%s" field the suffix.
std::string FillStepFormat(std::string text, double value, const std::string& suffix) {
  // The fields are replaced as plain text rather than through printf, so a loaded string that
  // lacks one is still usable. An empty suffix simply removes "%s".
  if (size_t pos = text.find("%.3lf"); pos != std::string::npos)
    text.replace(pos, 5, Fixed3(value));
  if (size_t pos = text.find("%s"); pos != std::string::npos) text.replace(pos, 2, suffix);
  return text;
}

int ModeTextId(const TTitleState& s) {
  // Contour input takes precedence over the work mode.
  if (s.InputContourMode) return kInputContour;
  switch (s.Mode) {
    case MD_SURF: return kSurfScan;
    case MD_MILL: return kMilling;
    case MD_ENGRAVE: break;
    default: return kUnknown;
  }
  const bool diode = s.LaserType == 1;
  // A vector layer is marked, any other is engraved. The laser type matters only when
  // IsLaserEngrave is set.
  if (s.CurLayerVector)
    return !s.IsLaserEngrave ? kImpactMarking : diode ? kDiodeMarking : kCo2Marking;
  return !s.IsLaserEngrave ? kImpactEngraving : diode ? kDiodeEngraving : kCo2Engraving;
}

std::string DocumentPart(const TTitleState& s) {
  std::string text;
  const std::string_view title = s.DocTitle;
  // The last dot starts the extension, and only the extension is lowered: "Photo.V2.BMP" becomes
  // "Photo.V2.bmp". The length limit applies to the name before it, so the extension survives a
  // cut.
  const size_t dot = title.rfind('.');
  const std::string_view ext = dot == std::string_view::npos ? "" : title.substr(dot);
  std::string base;
  if (CutChars(title.substr(0, title.size() - ext.size()), kMaxDocChars, base)) base += "..";
  text = base + LowerAscii(ext);
  if (s.IsLayoutDoc) {
    std::string layer;
    if (CutChars(s.LayerName, kMaxLayerChars, layer)) layer += "...";
    text += "/" + layer;
  }
  if (s.AnyLayerModified) text += " *";
  return text;
}

std::string MaterialPart(const TTitleState& s) {
  static constexpr int kMethodNames[] = {kMethodDot, kMethodAmplitude, kMethodCombine};
  // MtMode is the index into kMethodNames below, so this range check must come first and the array
  // must follow the order of the MT_ values.
  if (s.IsLayoutDoc || s.MtMode < MT_DOT || s.MtMode > MT_COMBINED) return "";
  // CpStep counts 1/16000 mm: 1600 gives 0.100 mm.
  double stepMm = static_cast<double>(s.CpStep) / FINE_PER_MM;
  std::string suffix;
  if (s.MtMode == MT_COMBINED) {
    stepMm *= s.CombM;
    // CombM 2 gives 65, 'A', and 27 gives 'Z'; values outside that range get no letter. With
    // CpStep 1600 and CombM 2 the step shown is 0.200 mm.
    const int letter = s.CombM + 63;
    if (letter >= 'A' && letter <= 'Z') suffix = std::string(1, static_cast<char>(letter));
  }
  std::string text = " - " + LoadStr(kMethodNames[s.MtMode]) +
                     FillStepFormat(LoadStr(kStepFormat), stepMm, suffix);
  // 0.100 mm reads as 0.004 inches.
  if (s.IsInches) text += " / " + Fixed3(stepMm / 25.4) + "''";
  return text;
}

}  // namespace

TTitleState GetTitleState() {
  TTitleState s;
  // Before the main frame exists the title counts as engraving.
  s.Mode = gMainFrame ? XOptions.Mode : MD_ENGRAVE;
  s.IsLaserEngrave = XOptions.IsLaserEngrave;
  s.LaserType = XOptions.LaserType;
  s.IsCylMode = XOptions.IsCylMode;
  s.IsInches = XOptions.IsInches;
  s.WorkRuns = IsWorkRunning(true);
  s.RunningMCmd = s.WorkRuns ? gWorkThread.Command.MCmd.load() : 0;
  s.InputContourMode = gICont != nullptr;
  return s;
}

void ReadDocTitle(TTitleState& s) {
  // Each early return leaves the remaining fields as they were, so the state should come fresh
  // from GetTitleState.
  if (!gDoc || gDoc->GetPathName().empty()) return;
  s.HasDocument = true;
  s.DocTitle = GetFileNameExt(gDoc->GetPathName());
  if (!gLayers) return;
  const TLayers& t = *gLayers;
  s.IsLayoutDoc = t.IsLayout != 0;
  s.AnyLayerModified = (t.ModifiedMask & ALL_LAYERS_MASK) != 0;
  // Without a valid current slot the layer name and material keep their earlier values.
  if (t.CurSlot < 0 || t.CurSlot >= MAX_N_LAYERS) return;
  const TLayer& l = gLayers->GetLyr(t.CurSlot);
  s.LayerName = l.Name;
  s.MtMode = l.Material.MtMode;
  s.CpStep = l.Material.CpStep;
  s.CombM = l.Material.CombM;
}

std::string MakeFrameTitle(const TTitleState& s) {
  std::string title = MakeWindowTitle(true, true) + " [" + LoadStr(ModeTextId(s));
  // The selection is named only while a vector milling job runs on one.
  if (s.Mode == MD_MILL && s.WorkRuns && s.RunningMCmd == MCMD_VECTOR && s.RunsLineSelection)
    title += LoadStr(kSelection);
  if (s.IsCylMode) title += LoadStr(kOnCylinder);
  title += "] ";
  if (s.HasDocument) title += DocumentPart(s);
  if (s.Mode == MD_ENGRAVE) {
    title += MaterialPart(s);
    if (s.WorkRuns && s.RunningMCmd == MCMD_ENGRAVE)
      title += LoadStr(s.SecondPass ? kSecondPass : kFirstPass);
  }
  return title;
}
