#pragma once
// The state file: what describes the last run rather than the machine. Window placement, view
// state, work region, workpiece shape and zero point, splitter and panel positions, work-list
// column widths, the last halftone-gradient values and the recent documents, as 32 "key = value"
// lines in a fixed order. All configurations share one file ("ini122a1.kwv" in the data
// folder). It is read once at start-up and written at exit and whenever the workpiece zero
// point changes; each value is checked when it is applied.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/math/rect.h"

// The keys, in file order.
enum : int {
  INI_VERSION = 0,
  INI_WIN_PLACEMENT,
  INI_SCREEN,
  INI_WRGN,
  INI_STONE_OPT,
  INI_ST_CONTOUR,
  INI_WORK_DIR,
  INI_SURF_SPLITTER_SIZE,
  INI_MILL_SPLITTER_SIZE,
  INI_WZERO,
  INI_WZERO_PREV,
  INI_ZTOOL_POS_REF,
  INI_GRADIENT,
  INI_SEARCH_TEXT,
  INI_PANEL_ORDER,
  INI_RECENT_DOCS,
  INI_WLIST_COLUMNS_ENGR,
  INI_WLIST_COLUMNS_SURF,
  INI_WLIST_COLUMNS_MILL,
  INI_WLIST_COLUMNS_SURF_PROP,
  INI_WLIST_COLUMNS_MILL_PROP,
  INI_FIRST_PANEL_POS,  // WRgnPanelPos; panel n is INI_FIRST_PANEL_POS + n
  INI_N_KEYS = INI_FIRST_PANEL_POS + 11,
};
constexpr int INI_N_PANELS = 11;
constexpr int INI_N_COLUMN_KEYS = 5;

// "Version", "WinPlacement", ... "MillMdlPanelPos"; null outside 0..31.
const char* IniKeyName(int key);

class TIniState {
 public:
  // One value text per key, in key order; all empty at start.
  std::array<std::string, INI_N_KEYS> Values;
  // Full path of the state file, formed when it is read; nothing is written while empty.
  std::string FileName;
  // Full path pattern of the numbered working layouts of the recent-document list.
  std::string WorkLayoutPattern;

  // Empties every value ("Reset options..." does so too) and forgets both names.
  void Reset();
  void ClearValues();
};

extern TIniState gIniState;

// Forms the two names in the data folder (configuration number 1 whatever the running one)
// and reads every key's value from the file; a key that is missing or unreadable, and every
// key when the file cannot be opened, gets an empty value.
void ReadIniFile();
// Writes the 32 lines in key order with CR LF ends, to a temporary name renamed over the file
// once complete, under the lock of the data folder. The recent list, which every copy of the
// program shares, is written as the file holds it (when it holds one): only WriteIniValue
// changes it. Nothing happens without a file name. False when the file could not be written;
// the old file then stays as it was.
bool WriteIniFile();
// The key's value as the state file holds it now, which another copy of the program may have
// written since this one read it; empty when the file or the key is not there.
std::string ReadStoredIniValue(int key);
// Writes the key's value into the state file and keeps every other value the file holds now;
// the in-memory value is set too. The caller holds the lock of the data folder. False when the
// file could not be written.
bool WriteIniValue(int key, const std::string& value);

// ---- Stored forms of single entries ----

// The main window's placement: "%u,%u,%u,(%d,%d),(%d,%d),(%d,%d,%d,%d)".
constexpr unsigned WIN_PLACEMENT_LENGTH = 44;
enum : unsigned { WIN_SHOW_NORMAL = 1, WIN_SHOW_MINIMIZED = 2, WIN_SHOW_MAXIMIZED = 3 };
struct TWinPlacement {
  unsigned Length = WIN_PLACEMENT_LENGTH;  // 0: the placement could not be read
  unsigned Flags = 0;
  unsigned ShowCmd = WIN_SHOW_NORMAL;
  int MinX = -1, MinY = -1;  // minimised position
  int MaxX = -1, MaxY = -1;  // maximised position
  TRect Normal;              // the normal rectangle
  bool operator==(const TWinPlacement&) const = default;
};
std::string FormatWinPlacement(const TWinPlacement& p);
// The placement when all eleven values were read and the length is not 0; else none, and the
// window takes its default placement.
std::optional<TWinPlacement> ParseWinPlacement(std::string_view text);

// A tool panel's position: "(%d,%d,%d,%d),(%d,%d,%d,%d),%d,%d".
struct TPanelPos {
  TRect LayoutRect;  // window rectangle in the engraving layout view, screen pixels
  TRect OtherRect;   // window rectangle in the other views
  int Visible = 0;
  int WantVisible = 0;  // remembered for the switch that hides and shows all panels
  bool operator==(const TPanelPos&) const = default;
};
std::string FormatPanelPos(const TPanelPos& p);
// None when fewer than ten values were read: the panel then shows at its default place.
std::optional<TPanelPos> ParsePanelPos(std::string_view text);

// The workpiece zero point in motor steps: "(%ld,%ld,%ld)".
struct TWpz {
  int X = 0, Y = 0, Z = 0;
  bool operator==(const TWpz&) const = default;
};
std::string FormatWpz(const TWpz& p);
// All zeros unless the three values were read.
TWpz ParseWpz(std::string_view text);

// A splitter's first pane width in pixels: "%d"; none when the value holds no number.
std::optional<int> ParseSplitterSize(std::string_view text);

// Column widths joined by ",". Parsing gives the widths of the column key (0..4, in key order):
// the pieces between commas, empty ones skipped, go to the columns in turn, and a column whose
// width is missing or outside 1..999 takes its default.
std::string FormatColumnWidths(const std::vector<int>& widths);
std::vector<int> ParseColumnWidths(std::string_view text, int columnKeyIndex);
// The column counts of the five column-width keys in key order: 9, 9, 10, 4, 4.
size_t GetColumnCount(int columnKeyIndex);
// The default widths of the columns of a column key; empty outside 0..4.
std::vector<int> GetDefaultColumnWidths(int columnKeyIndex);

// The recent documents, oldest first, joined by ", "; a layout as its path, an entry with a
// numbered working layout as "*" and its number. Splitting trims blanks and drops empty pieces.
std::string JoinRecentDocs(const std::vector<std::string>& entries);
std::vector<std::string> SplitRecentDocs(std::string_view text);

// The activation order of the tool panels, most recently activated last: the count, then
// ", %d" per panel index.
std::string FormatPanelOrder(const std::vector<int>& order);
// The order when the value is well formed: a count 0..11 and after it that many distinct panel
// indexes 0..10 (pieces beyond the count are not read); an empty value is the empty order.
// None otherwise: the key is then ignored, since the panels are looked up by these indexes.
std::optional<std::vector<int>> ParsePanelOrder(std::string_view text);

// ---- Zero point ----

// Reads WZero and WZeroPrev (zeros when missing or malformed); false when either value is
// there but not three numbers.
bool LoadWpzFromCfg(TWpz& wzero, TWpz& wzeroPrev);
// Stores WZero, WZeroPrev and ZToolPosRef and writes the file, so the zero point survives a
// crash.
void WriteWPZToFile(const TWpz& wzero, const TWpz& wzeroPrev, int zToolPosRef,
                    int zToolPosWZeroZ);

// ---- What the main frame keeps in the file ----

// The workpiece shape as the state file keeps it.
struct TIniStone {
  int Kind = 0;   // 0 rectangle, 1 ellipse, 2 contour from a file
  int Param = 0;  // shape parameter, -1..8
  int Value1 = 0, Value2 = 0;
  int Width = 6400000, Height = 9600000;  // 1/16000 mm: 400 mm by 600 mm
  std::string Contour;                    // the contour file of kind 2
  bool operator==(const TIniStone&) const = default;
};

// The work region as the state file keeps it. Kind -2 is a rectangle of its own, kept in Rect.
struct TIniWRgn {
  int Value = 0;
  double Scale[2] = {1.0, 1.0};
  int Kind = 0;
  TRect Rect;
};

// The main frame's part of the state, filled by the frame before CollectIniState and read by
// it after ApplyIniState (which starts from the frame's current values). The options record's
// share of the file (full screen, tone engraving, extended view, the "Image Size" dialog,
// zooms, preview quality, tone graph, gradient and search text) is read from and applied to
// XOptions directly.
struct TIniFrameState {
  // Collect: the placement to keep (Length 0 when it could not be read).
  TWinPlacement Placement;
  // Collect: the views as they are. Apply: start-up requests for the first showing of the
  // window (the layout view only in the engraving mode).
  bool LayoutView = false;
  bool VectorScreenMode = false;
  int VectorTable = 0;  // the active material table is the vector table
  TIniWRgn WRgn;
  int LayoutEditMode = 0;
  TIniStone Stone;
  int ZToolPosRef = 0;
  int ZToolPosWZeroZ = 0;
  std::vector<int> PanelOrder;
  // Collect: the positions of the visible panels (the others keep their stored values).
  std::array<std::optional<TPanelPos>, INI_N_PANELS> PanelPos;
  // Widths by column key; apply gives a column without a fitting width its default.
  std::array<std::vector<int>, INI_N_COLUMN_KEYS> ColumnWidths;
};

// Fills Version, WinPlacement, Screen, WRgn, StoneOpt, StContour, WorkDir (the process's
// current folder), ZToolPosRef, Gradient, SearchText, PanelOrder, the visible panels' positions
// and the column widths from the frame's record and XOptions. A column key whose widths are
// empty in the record keeps its value.
void CollectIniState(const TIniFrameState& frame);

// Applies Screen, WRgn, StoneOpt and StContour, WorkDir (made the current folder), ZToolPosRef,
// Gradient, SearchText, PanelOrder and the column widths, each checked. A file of another
// version (or none) gives the defaults of the view settings, the workpiece and the gradient and
// leaves the work region, the current folder, the Z tool positions, the search text and the
// panel order as they were; the column widths apply whatever the version. Last, a work region
// rectangle of its own is clamped into the workpiece.
void ApplyIniState(TIniFrameState& frame);
