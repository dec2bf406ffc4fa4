#pragma once
// What the name and crop dialogs check before they close with OK: a layer's name, the width of
// the workpiece edge for "Crop to workpiece", and the name and folder of a new layout. Each
// refusal shows its message; the dialog then stays open with the user's text.

#include <cstdint>
#include <string>
#include <vector>

// The longest layer name.
constexpr size_t MAX_LYR_NAME = 80;
// The widest workpiece edge, in micrometres.
constexpr int32_t MAX_CROP_EDGE_MKM = 30000;

// The layer name as typed (not trimmed): longer than 80 characters (437), empty (441), with a
// character a layer name may not hold (438), or the name of a used layer in any letter case,
// the renamed layer's own included (440), is refused with its message. True when accepted.
bool CheckLayerName(const std::string& name);

// The edge width typed in millimetres: a number x gives x × 1000 rounded half away from zero;
// 0..30000 is stored in mkm. Anything else shows 838 and gives false.
bool ParseCropEdge(const std::string& text, int32_t& mkm);
// The edge width shown in the edit: millimetres with one decimal.
std::string FormatCropEdge(int32_t mkm);

// The files of the layout at the path that a new layout written there replaces: the layout
// file, its ".eps" contour and every file of the folder whose name starts exactly with the
// layout's name and "__". Sorted; only those that exist.
std::vector<std::string> ListLayoutFiles(const std::string& layoutPath);
// Deletes the files of the list that the new layout does not use (keep: its own files).
void DeleteReplacedLayoutFiles(const std::vector<std::string>& files,
                               const std::vector<std::string>& keep);

// The layout-name dialog's state: the name, the folder and the file picked with "File...".
// Nothing is deleted while it runs: the files the new layout replaces are listed in Replaced,
// and go only after the new layout was written (DeleteReplacedLayoutFiles).
struct TLayoutNameChoice {
  std::string Name;
  std::string Folder;      // without a trailing '/'
  std::string ChosenFile;  // picked with "File...", which asked about overwriting already
  std::string ResultPath;
  std::vector<std::string> Replaced;

  // OK with the edit's text; true when the dialog closes. An empty name runs the file dialog.
  bool Ok(const std::string& text);
  // "File...": the file dialog, then the checks; true when the dialog closes.
  bool PickFile();

 private:
  bool Finish();
};
