/*
 * Keeps the program's state between runs as one string per key and moves it between the key file,
 * the table in gIniState, and the live options and frame state. ReadIniFile comes first, since it
 * sets the file name without which nothing is written. ApplyIniState then parses the strings into
 * XOptions and the frame state, and CollectIniState turns them back into strings for WriteIniFile.
 * The zero points take their own path through LoadWpzFromCfg and WriteWPZToFile. Text that does
 * not parse generally gives defaults, not an error.
 */
#include "common/config/ini_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/config/config_file_names.h"
#include "common/files/data_folder.h"
#include "common/files/file_lock.h"
#include "common/files/file_replace.h"
#include "common/config/key_reader.h"
#include "common/options/options_record.h"
#include "common/config/scan_values.h"
#include "common/motion/step_dividers.h"
#include "common/texts/text_blanks.h"
#include "common/files/regular_file.h"

// The table in memory can differ from the file, which other copies of the program write too; that
// is why the writers below read parts of the file again before they replace it.
TIniState gIniState;

namespace {

// clang-format off
constexpr const char* kKeyNames[INI_N_KEYS] = {
    "Version",          "WinPlacement",         "Screen",           "WRgn",
    "StoneOpt",         "StContour",            "WorkDir",          "SurfSplitterSize",
    "MillSplitterSize", "WZero",                "WZeroPrev",        "ZToolPosRef",
    "Gradient",         "SearchText",           "PanelOrder",       "RecentDocs",
    "WListColumnsEngr", "WListColumnsSurf",     "WListColumnsMill", "WListColumnsSurfProp",
    "WListColumnsMillProp", "WRgnPanelPos",     "TonesPanelPos",    "StonePanelPos",
    "CylPanelPos",      "SurfPanelPos",         "FramePanelPos",    "OutlnPanelPos",
    "LayerPanelPos",    "RemotePanelPos",       "InpContPanelPos",  "MillMdlPanelPos"};
// clang-format on

// Each column's width when the file gives none that fits.
const std::vector<int> kDefaultColumnWidths[INI_N_COLUMN_KEYS] = {
    {30, 140, 80, 135, 60, 60, 90, 40, 140},
    {30, 140, 80, 135, 50, 50, 50, 90, 40},
    {30, 140, 80, 135, 50, 50, 140, 140, 90, 40},
    {40, 120, 264, 73},
    {40, 217, 160, 75},
};
constexpr int kMaxPanelOrder = 11;
constexpr int kMaxColumnWidth = 999;
// The search text's field holds 79 bytes and its terminator.
constexpr size_t kMaxSearchText = 79;
// The smallest workpiece side the file may give: 10 mm.
constexpr int kMinStoneSide = 160000;
// The kind of region whose rectangle is stored and read back; for other kinds a default rectangle
// is written in its place.
constexpr int kWRgnOwnRect = -2;

// The formats below are matched by count: the parser compares the number of values read with the
// number in the format, 11 in this one. A new field therefore means changing the format, the
// pointer list, the count and the text built on writing together.
constexpr const char* kWinPlacementFormat = "%u,%u,%u,(%d,%d),(%d,%d),(%d,%d,%d,%d)";
constexpr const char* kScreenFormat = "(%d,%d,%d,%d,%d),(%d,%u),(%u,%u),%u,%d,%d";
constexpr const char* kWRgnFormat = "%d,(%lg,%lg),(%d,%d,%d,%d,%d),%d";
constexpr const char* kStoneFormat = "%d,%d,(%d,%d),(%d,%d)";
constexpr const char* kPanelPosFormat = "(%d,%d,%d,%d),(%d,%d,%d,%d),%d,%d";
constexpr const char* kWpzFormat = "(%ld,%ld,%ld)";
constexpr const char* kZToolPosFormat = "(%d,%d)";
constexpr const char* kGradientFormat = "(%lg,%lg,%d), %d,%d,%d";

// Does no range check, so the key must lie in 0..INI_N_KEYS - 1; WriteIniValue tests its caller's
// key before coming here.
std::string& Value(int key) { return gIniState.Values[static_cast<size_t>(key)]; }

std::string Num(unsigned v) { return std::to_string(v); }
std::string Num(int v) { return std::to_string(v); }

// A number as "%lg" writes it, in the C locale.
std::string Real(double v) {
  char buf[64];
  // Keeps six significant digits: 0.123456789 is stored as "0.123457" and 1.0 as "1".
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  return std::string(buf, res.ptr);
}

std::string RectText(const TRect& r) {
  return Num(r.left) + "," + Num(r.top) + "," + Num(r.right) + "," + Num(r.bottom);
}

// Folds the ASCII letters only, by hand, so the result does not depend on the locale; other bytes
// must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The pieces of the text between commas, trimmed; empty pieces are dropped.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
  // Dropping empty pieces moves the later ones up: "30,,80" gives 30 and 80 as pieces 0 and 1.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  // A start equal to the size is still valid for substr; it occurs after a trailing comma and
  // yields an empty piece, which is dropped. The next start lies past the size and ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = Trim(text.substr(start, end - start));
    if (!piece.empty()) pieces.push_back(piece);
    start = end + 1;
  }
  return pieces;
}

// The first bytes of UTF-8 text that fit max bytes without cutting a character.
std::string CutUtf8(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  // The byte at end is the first one left out. While it is a continuation byte the cut would split
  // a character, so end moves back to the lead byte: with max 79 and a two-byte character at 78
  // and 79, 78 bytes remain.
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// A rectangle with swapped sides counts as empty too.
bool IsEmpty(const TRect& r) { return r.right <= r.left || r.bottom <= r.top; }

int32_t Clamp(int32_t v, int32_t hi) { return v < 0 ? 0 : v > hi ? hi : v; }

// ---- Applying, step by step ----

// The active tone graph: the read value when it is 0 or 1, else that of the laser switch;
// then never the power graph without laser engraving, and always it for the diode laser when
// laser engraving is on. The laser type counts only while the laser engraves.
int CheckToneGraph(int read) {
  int sel = (read == 0 || read == 1) ? read : (XOptions.IsLaserEngrave ? 1 : 0);
  if (!XOptions.IsLaserEngrave) {
    sel = 0;
  } else if (XOptions.LaserType == 1) {
    sel = 1;
  }
  return sel;
}

// Reads the laser switches, the mode and IsExtViewEnable from XOptions, so these must hold their
// values before this runs. Without a valid version no text is scanned and the defaults are taken.
void ApplyScreen(bool valid, TIniFrameState& frame) {
  frame.VectorScreenMode = false;
  frame.LayoutView = false;
  int layout = 0, full = 0, vector = 0, tones = 0, ext = 0, prop = 0, graph = 0, table = 0;
  unsigned unit = 0, zoomNormal = 0, zoomLayout = 0, quality = 0;
  int n = 0;
  if (valid)
    n = ScanValues(Value(INI_SCREEN), kScreenFormat,
                   {&layout, &full, &vector, &tones, &ext, &prop, &unit, &zoomNormal,
                    &zoomLayout, &quality, &graph, &table});
  // The vector flag is the third value, so it is taken even from a text that breaks off after it;
  // the other settings need all 12.
  if (n >= 3) frame.VectorScreenMode = vector != 0;
  TOptions& o = XOptions;
  if (n == 12) {
    frame.LayoutView = layout != 0 && o.Mode == MD_ENGRAVE;
    o.IsFullScreen = full;
    o.IsTonesEngraveOn = tones;
    o.IsExtView = ext;
    o.ImgSizeProportional = prop;
    o.ImgSizeUnit = unit > 2 ? 1 : static_cast<int>(unit);
    // A zoom outside 1..1000 goes back to 100 instead of to the nearest limit: 1500 gives 100.
    // Testing the unsigned value first also keeps the cast to int in range.
    o.ZoomNormal = zoomNormal == 0 || zoomNormal > 1000 ? 100 : static_cast<int>(zoomNormal);
    o.ZoomLayout = zoomLayout == 0 || zoomLayout > 1000 ? 100 : static_cast<int>(zoomLayout);
    o.StonePreviewQuality = quality > 4 ? 0 : static_cast<int>(quality);
    o.ToneGraphSel = CheckToneGraph(graph);
    frame.VectorTable = table == 0 || table == 1 ? table : 0;
  } else {
    o.IsFullScreen = 0;
    o.IsTonesEngraveOn = 1;
    o.IsExtView = 1;
    o.ImgSizeProportional = 1;
    o.ImgSizeUnit = 1;
    o.ZoomNormal = 100;
    o.ZoomLayout = 100;
    o.StonePreviewQuality = 0;
    // No value was read; -1 leaves the choice to the laser switch.
    o.ToneGraphSel = CheckToneGraph(-1);
    frame.VectorTable = 0;
  }
  // Comes last because it must override both the value read and the default of 1.
  if (!o.IsExtViewEnable) o.IsExtView = 0;
}

void ApplyWRgn(TIniFrameState& frame) {
  int value = 0, kind = 0, edit = 0;
  double scale[2] = {1.0, 1.0};
  TRect r;
  const int n = ScanValues(Value(INI_WRGN), kWRgnFormat,
                           {&value, &scale[0], &scale[1], &kind, &r.left, &r.top, &r.right,
                            &r.bottom, &edit});
  TIniWRgn& w = frame.WRgn;
  // A scale that is not a number ("nan", "inf") would poison every size the region derives.
  if (n == 9 && std::isfinite(scale[0]) && std::isfinite(scale[1])) {
    w.Value = value;
    w.Scale[0] = scale[0];
    w.Scale[1] = scale[1];
    frame.LayoutEditMode = edit;
    // For any other kind the value, scales and edit mode are taken, while Kind and Rect keep what
    // the frame already held.
    if (kind == kWRgnOwnRect) {
      w.Kind = kind;
      w.Rect = r;
    }
  } else {
    // Resets the region alone; LayoutEditMode is not touched.
    w = TIniWRgn();
  }
}

// All or nothing: one field out of range, such as a width of 150000 against the minimum of 160000,
// replaces the whole workpiece with the default one, contour included.
void ApplyStone(bool valid, TIniFrameState& frame) {
  TIniStone s;
  const int n = valid ? ScanValues(Value(INI_STONE_OPT), kStoneFormat,
                                   {&s.Kind, &s.Param, &s.Value1, &s.Value2, &s.Width,
                                    &s.Height})
                      : 0;
  s.Contour = Value(INI_ST_CONTOUR);
  bool keep = n == 6 && s.Width >= kMinStoneSide && s.Height >= kMinStoneSide &&
              s.Param >= -1 && s.Param <= 8 && s.Kind >= 0 && s.Kind <= 2;
  // Kind 2 depends on its contour file, which may have gone since the last run. The error code
  // form keeps a path that cannot be examined from throwing.
  if (keep && s.Kind == 2) {
    std::error_code ec;
    keep = !s.Contour.empty() && std::filesystem::is_regular_file(s.Contour, ec);
  }
  frame.Stone = keep ? s : TIniStone();
}

// Gives the new valid flag.
bool ApplyZToolPos(bool valid, TIniFrameState& frame) {
  // Leaves both positions in the frame as they were.
  if (!valid) return false;
  int ref = 0, atZero = 0;
  const bool both = ScanValues(Value(INI_ZTOOL_POS_REF), kZToolPosFormat, {&ref, &atZero}) == 2;
  // A position that fails its limit becomes 0 on its own. The flag returned tells only whether
  // both numbers were read, so such a position does not stop the steps that follow.
  frame.ZToolPosRef = both && IsZBelowLimit(ref, false) ? ref : 0;
  frame.ZToolPosWZeroZ = both && IsZBelowLimit(atZero, true) ? atZero : 0;
  return both;
}

// Gives the new valid flag.
bool ApplyGradient(bool valid) {
  double width = 0, height = 0;
  int gap = 0, tones = 0, black = 0, border = 0;
  // The version flag is tested first, so the text is not scanned without it. A NaN width or height
  // fails the comparisons and leads to the defaults. The border flag has no range test.
  const bool ok = valid &&
                  ScanValues(Value(INI_GRADIENT), kGradientFormat,
                             {&width, &height, &gap, &tones, &black, &border}) == 6 &&
                  width >= 10 && width <= 1000 && height >= 1 && height <= 2000 && gap >= 0 &&
                  gap <= 50 && tones >= 2 && tones <= 256 && black >= 0 && black <= 1;
  TOptions& o = XOptions;
  if (ok) {
    o.GradWidthMm = width;
    o.GradHeightMm = height;
    o.GradGapPix = gap;
    o.GradNTones = tones;
    o.GradBlackSide = black;
    o.IsGradBorder = border;
  } else {
    o.GradWidthMm = 60;
    o.GradHeightMm = 40;
    o.GradGapPix = 1;
    o.GradNTones = 16;
    o.GradBlackSide = 0;
    o.IsGradBorder = 1;
  }
  return ok;
}

// A work region rectangle of its own lies on the workpiece.
void ClipWRgn(TIniFrameState& frame) {
  TIniWRgn& w = frame.WRgn;
  // Other kinds carry no rectangle of their own, and an empty one has nothing to clip.
  if (w.Kind != kWRgnOwnRect || IsEmpty(w.Rect)) return;
  // Uses the workpiece size, so ApplyStone must have settled it. With a width of 3200000 a right
  // side of 4000000 becomes 3200000; a rectangle wholly beyond the edge ends up empty.
  w.Rect.left = Clamp(w.Rect.left, frame.Stone.Width);
  w.Rect.right = Clamp(w.Rect.right, frame.Stone.Width);
  w.Rect.top = Clamp(w.Rect.top, frame.Stone.Height);
  w.Rect.bottom = Clamp(w.Rect.bottom, frame.Stone.Height);
}

}  // namespace

const char* IniKeyName(int key) {
  // A key out of range gives a null pointer, which the caller has to expect.
  return key >= 0 && key < INI_N_KEYS ? kKeyNames[key] : nullptr;
}

// Also forgets the file name, after which WriteIniFile refuses to write until ReadIniFile has set
// it again.
void TIniState::Reset() {
  ClearValues();
  FileName.clear();
  WorkLayoutPattern.clear();
}

void TIniState::ClearValues() {
  for (std::string& v : Values) v.clear();
}

namespace {

// The values of the keys first to last - 1 that the file holds; a key it lacks keeps its value.
// The number of keys found.
int ReadIniValues(const std::string& path, std::array<std::string, INI_N_KEYS>& values, int first,
                  int last) {
  std::FILE* f = OpenRegularFileStream(path);
  // A file that cannot be opened counts as one without keys: the caller's values stay as they are.
  if (!f) return 0;
  int found = 0;
  for (int key = first; key < last; ++key) {
    std::string value;
    int lineCount = 0;
    // Paths and search texts may hold a ';': only a line that starts with one is a comment.
    if (IniFindKey(f, 0, kKeyNames[key], value, lineCount, TCfgComments::LineStart) == KR_FOUND) {
      values[static_cast<size_t>(key)] = value;
      ++found;
    }
  }
  std::fclose(f);
  return found;
}

bool WriteIniValues(const std::string& path, const std::array<std::string, INI_N_KEYS>& values) {
  if (path.empty()) return false;
  // The file is built anew from the table, in key order, with empty values written too; other
  // lines the old file held, comments among them, are not carried over.
  std::string text;
  for (int key = 0; key < INI_N_KEYS; ++key)
    text += std::string(kKeyNames[key]) + " = " + OneLine(values[static_cast<size_t>(key)]) + "\n";
  // A link in the file's place stays: the file it leads to gets the new contents.
  std::string target;
  // If the target cannot be resolved, the replacement is not tried.
  return ResolveReplacedFile(path, target) && ReplaceFileData(target, ToCrLf(text));
}

}  // namespace

void ReadIniFile() {
  TIniState& s = gIniState;
  s.FileName = GetDataPath("ini.kwv");
  MakeCfgFileName(s.FileName, 1);
  s.WorkLayoutPattern = GetDataPath("doc%02d_.kwv");
  MakeCfgFileName(s.WorkLayoutPattern, 1);
  // Needed before the read, because a key the file lacks keeps its value: without it, a second
  // call would mix old values with the new ones.
  s.ClearValues();
  // The count is not used; with no file every value is simply empty, as on a first run.
  ReadIniValues(s.FileName, s.Values, 0, INI_N_KEYS);
}

bool WriteIniFile() {
  if (gIniState.FileName.empty()) return false;
  // Every copy of the program shares the recent list; it is written only by WriteIniValue under
  // the lock, so the list the file holds stays as it is.
  const TFileLock lock(DataFolderLockPath());
  // Works on a copy, so the recent list taken from the file does not replace the one in gIniState.
  std::array<std::string, INI_N_KEYS> values = gIniState.Values;
  // Reads that single key again. If the file does not hold it, the list in memory is written.
  ReadIniValues(gIniState.FileName, values, INI_RECENT_DOCS, INI_RECENT_DOCS + 1);
  return WriteIniValues(gIniState.FileName, values);
}

// Reads the file itself, so it sees what another copy of the program has stored, and leaves
// gIniState alone. A bad key, an absent file and an absent key all give the same empty string.
std::string ReadStoredIniValue(int key) {
  if (key < 0 || key >= INI_N_KEYS || gIniState.FileName.empty()) return {};
  std::array<std::string, INI_N_KEYS> values;
  ReadIniValues(gIniState.FileName, values, key, key + 1);
  return values[static_cast<size_t>(key)];
}

// Stores one key and keeps the others as the file has them. It takes no lock itself, so a caller
// that changes the shared recent list must hold the one WriteIniFile uses.
bool WriteIniValue(int key, const std::string& value) {
  if (key < 0 || key >= INI_N_KEYS) return false;
  // Memory takes the new value even when the write below fails.
  Value(key) = value;
  std::array<std::string, INI_N_KEYS> values = gIniState.Values;
  // The file's values go over those in memory, so unsaved changes to other keys are not written
  // along unless the file lacks the key.
  ReadIniValues(gIniState.FileName, values, 0, INI_N_KEYS);
  // Must follow the read, which would otherwise put the file's old value back.
  values[static_cast<size_t>(key)] = value;
  return WriteIniValues(gIniState.FileName, values);
}

// ---- Stored forms ----

std::string FormatWinPlacement(const TWinPlacement& p) {
  return Num(p.Length) + "," + Num(p.Flags) + "," + Num(p.ShowCmd) + ",(" + Num(p.MinX) + "," +
         Num(p.MinY) + "),(" + Num(p.MaxX) + "," + Num(p.MaxY) + "),(" + RectText(p.Normal) +
         ")";
}

std::optional<TWinPlacement> ParseWinPlacement(std::string_view text) {
  TWinPlacement p;
  TRect& r = p.Normal;
  const int n = ScanValues(text, kWinPlacementFormat,
                           {&p.Length, &p.Flags, &p.ShowCmd, &p.MinX, &p.MinY, &p.MaxX, &p.MaxY,
                            &r.left, &r.top, &r.right, &r.bottom});
  // A partly read placement is refused as a whole, and so is one with length 0.
  if (n != 11 || p.Length == 0) return std::nullopt;
  return p;
}

std::string FormatPanelPos(const TPanelPos& p) {
  return "(" + RectText(p.LayoutRect) + "),(" + RectText(p.OtherRect) + ")," + Num(p.Visible) +
         "," + Num(p.WantVisible);
}

std::optional<TPanelPos> ParsePanelPos(std::string_view text) {
  TPanelPos p;
  TRect &a = p.LayoutRect, &b = p.OtherRect;
  const int n = ScanValues(text, kPanelPosFormat,
                           {&a.left, &a.top, &a.right, &a.bottom, &b.left, &b.top, &b.right,
                            &b.bottom, &p.Visible, &p.WantVisible});
  if (n != 10) return std::nullopt;
  return p;
}

std::string FormatWpz(const TWpz& p) {
  return "(" + Num(p.X) + "," + Num(p.Y) + "," + Num(p.Z) + ")";
}

TWpz ParseWpz(std::string_view text) {
  TWpz p;
  // Two numbers out of three give the default point, not a half-filled one.
  if (ScanValues(text, kWpzFormat, {&p.X, &p.Y, &p.Z}) != 3) return TWpz();
  return p;
}

std::optional<int> ParseSplitterSize(std::string_view text) {
  int size = 0;
  if (ScanValues(text, "%d", {&size}) != 1) return std::nullopt;
  return size;
}

std::string FormatColumnWidths(const std::vector<int>& widths) {
  std::string text;
  for (size_t i = 0; i < widths.size(); ++i) text += (i ? "," : "") + Num(widths[i]);
  return text;
}

std::vector<int> ParseColumnWidths(std::string_view text, int columnKeyIndex) {
  // Starting from the defaults fixes the number of columns and lets each width fail alone: for
  // column key 3, "50,0,1200" gives 50, 120, 264, 73, since 0 and 1200 lie outside 1..999.
  std::vector<int> widths = GetDefaultColumnWidths(columnKeyIndex);
  const std::vector<std::string_view> pieces = SplitAtCommas(text);
  for (size_t i = 0; i < widths.size() && i < pieces.size(); ++i) {
    int w = 0;
    if (ScanValues(pieces[i], "%d", {&w}) == 1 && w >= 1 && w <= kMaxColumnWidth) widths[i] = w;
  }
  return widths;
}

size_t GetColumnCount(int columnKeyIndex) {
  return columnKeyIndex >= 0 && columnKeyIndex < INI_N_COLUMN_KEYS
             ? kDefaultColumnWidths[columnKeyIndex].size()
             : 0;
}

std::vector<int> GetDefaultColumnWidths(int columnKeyIndex) {
  return columnKeyIndex >= 0 && columnKeyIndex < INI_N_COLUMN_KEYS
             ? kDefaultColumnWidths[columnKeyIndex]
             : std::vector<int>();
}

std::string JoinRecentDocs(const std::vector<std::string>& entries) {
  std::string text;
  // Entries must hold no comma, because SplitRecentDocs cuts at every one.
  for (size_t i = 0; i < entries.size(); ++i) text += (i ? ", " : "") + entries[i];
  return text;
}

std::vector<std::string> SplitRecentDocs(std::string_view text) {
  std::vector<std::string> entries;
  for (std::string_view piece : SplitAtCommas(text)) entries.emplace_back(piece);
  return entries;
}

std::string FormatPanelOrder(const std::vector<int>& order) {
  // The count goes first, so that the reader can tell a list cut short: the order 3, 0, 5 is
  // stored as "3, 3, 0, 5".
  std::string text = Num(static_cast<int>(order.size()));
  for (int panel : order) text += ", " + Num(panel);
  return text;
}

std::optional<std::vector<int>> ParsePanelOrder(std::string_view text) {
  const std::vector<std::string_view> pieces = SplitAtCommas(text);
  // No text gives an empty order, which differs from the nullopt of a malformed one.
  if (pieces.empty()) return std::vector<int>();
  int count = 0;
  if (ScanValues(pieces[0], "%d", {&count}) != 1) return std::nullopt;
  // Makes sure the loop below finds every piece it indexes; pieces beyond the count are ignored.
  if (count < 0 || count > kMaxPanelOrder || pieces.size() < static_cast<size_t>(count) + 1)
    return std::nullopt;
  std::vector<int> order;
  for (int i = 1; i <= count; ++i) {
    int panel = -1;
    // A panel that is unknown or listed twice refuses the whole order.
    if (ScanValues(pieces[static_cast<size_t>(i)], "%d", {&panel}) != 1 || panel < 0 ||
        panel >= INI_N_PANELS || std::find(order.begin(), order.end(), panel) != order.end())
      return std::nullopt;
    order.push_back(panel);
  }
  return order;
}

// ---- Zero point ----

bool LoadWpzFromCfg(TWpz& wzero, TWpz& wzeroPrev) {
  // Turns false when a key has text that does not parse. Both points are set in any case, to the
  // default where reading failed.
  bool whole = true;
  for (auto [key, p] : {std::pair{INI_WZERO, &wzero}, std::pair{INI_WZERO_PREV, &wzeroPrev}}) {
    // Scanned into a local, so that a partial read does not reach the caller's point.
    TWpz v;
    const bool read = ScanValues(Value(key), kWpzFormat, {&v.X, &v.Y, &v.Z}) == 3;
    *p = read ? v : TWpz();
    // A missing key is a first run's: nothing to mend.
    whole = whole && (read || Value(key).empty());
  }
  return whole;
}

void WriteWPZToFile(const TWpz& wzero, const TWpz& wzeroPrev, int zToolPosRef,
                    int zToolPosWZeroZ) {
  // The table is updated first because WriteIniFile stores the table: all its other values, apart
  // from the recent list, go to the file with the zero points. Whether the write succeeded is not
  // passed on.
  Value(INI_WZERO) = FormatWpz(wzero);
  Value(INI_WZERO_PREV) = FormatWpz(wzeroPrev);
  Value(INI_ZTOOL_POS_REF) = "(" + Num(zToolPosRef) + "," + Num(zToolPosWZeroZ) + ")";
  WriteIniFile();
}

// ---- The main frame's part ----

void CollectIniState(const TIniFrameState& frame) {
  const TOptions& o = XOptions;
  // ApplyIniState compares this stamp with the running version before it trusts most of the other
  // values.
  Value(INI_VERSION) = GetVersionText();
  Value(INI_WIN_PLACEMENT) = FormatWinPlacement(frame.Placement);
  Value(INI_SCREEN) = "(" + Num(frame.LayoutView ? 1 : 0) + "," + Num(o.IsFullScreen) + "," +
                      Num(frame.VectorScreenMode ? 1 : 0) + "," + Num(o.IsTonesEngraveOn) +
                      "," + Num(o.IsExtView) + "),(" + Num(o.ImgSizeProportional) + "," +
                      Num(static_cast<unsigned>(o.ImgSizeUnit)) + "),(" +
                      Num(static_cast<unsigned>(o.ZoomNormal)) + "," +
                      Num(static_cast<unsigned>(o.ZoomLayout)) + ")," +
                      Num(static_cast<unsigned>(o.StonePreviewQuality)) + "," +
                      Num(o.ToneGraphSel) + "," + Num(frame.VectorTable);
  const TIniWRgn& w = frame.WRgn;
  Value(INI_WRGN) = Num(w.Value) + ",(" + Real(w.Scale[0]) + "," + Real(w.Scale[1]) + "),(" +
                    Num(w.Kind) + "," + RectText(w.Kind == kWRgnOwnRect ? w.Rect : TRect()) +
                    ")," + Num(frame.LayoutEditMode);
  const TIniStone& s = frame.Stone;
  Value(INI_STONE_OPT) = Num(s.Kind) + "," + Num(s.Param) + ",(" + Num(s.Value1) + "," +
                         Num(s.Value2) + "),(" + Num(s.Width) + "," + Num(s.Height) + ")";
  Value(INI_ST_CONTOUR) = s.Contour;
  std::error_code ec;
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  // If the current directory cannot be found the value is empty, and ApplyIniState then leaves the
  // directory alone.
  Value(INI_WORK_DIR) = ec ? std::string() : cwd.string();
  Value(INI_ZTOOL_POS_REF) =
      "(" + Num(frame.ZToolPosRef) + "," + Num(frame.ZToolPosWZeroZ) + ")";
  Value(INI_GRADIENT) = "(" + Real(o.GradWidthMm) + "," + Real(o.GradHeightMm) + "," +
                        Num(o.GradGapPix) + "), " + Num(o.GradNTones) + "," +
                        Num(o.GradBlackSide) + "," + Num(o.IsGradBorder);
  Value(INI_SEARCH_TEXT) = o.SearchText;
  Value(INI_PANEL_ORDER) = FormatPanelOrder(frame.PanelOrder);
  for (int i = 0; i < INI_N_PANELS; ++i) {
    const std::optional<TPanelPos>& p = frame.PanelPos[static_cast<size_t>(i)];
    // A panel without a known position keeps the string it had, and so do empty column widths
    // below.
    if (p) Value(INI_FIRST_PANEL_POS + i) = FormatPanelPos(*p);
  }
  for (int i = 0; i < INI_N_COLUMN_KEYS; ++i) {
    const std::vector<int>& widths = frame.ColumnWidths[static_cast<size_t>(i)];
    if (!widths.empty()) Value(INI_WLIST_COLUMNS_ENGR + i) = FormatColumnWidths(widths);
  }
}

// The steps depend on their order. The valid flag begins as the version check and passes through
// the steps, so a malformed tool position also sends the gradient to its defaults and leaves the
// search text and panel order unread.
void ApplyIniState(TIniFrameState& frame) {
  bool valid = EqualNoCase(Value(INI_VERSION), GetVersionText());
  ApplyScreen(valid, frame);
  if (valid) ApplyWRgn(frame);
  ApplyStone(valid, frame);
  if (valid && !Value(INI_WORK_DIR).empty()) {
    std::error_code ec;
    // Changes the directory of the whole process. The error is dropped, so a folder that no longer
    // exists leaves the current one in place.
    std::filesystem::current_path(Value(INI_WORK_DIR), ec);
  }
  valid = ApplyZToolPos(valid, frame);
  valid = ApplyGradient(valid);
  if (valid) XOptions.SearchText = CutUtf8(Value(INI_SEARCH_TEXT), kMaxSearchText);
  if (valid) {
    // A malformed order leaves the frame's own order standing.
    if (std::optional<std::vector<int>> order = ParsePanelOrder(Value(INI_PANEL_ORDER)))
      frame.PanelOrder = std::move(*order);
  }
  // Runs whatever the version, since each width is checked by itself and falls back to its
  // default.
  for (int i = 0; i < INI_N_COLUMN_KEYS; ++i)
    frame.ColumnWidths[static_cast<size_t>(i)] =
        ParseColumnWidths(Value(INI_WLIST_COLUMNS_ENGR + i), i);
  // Last, because it needs both the region and the final workpiece size.
  ClipWRgn(frame);
}
