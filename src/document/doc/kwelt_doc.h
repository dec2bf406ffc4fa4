#pragma once
// The one open document. It holds no picture, layer or toolpath of its own: the layers of
// engraving live in gLayers, the undo record in gUndo, the toolpath and the relief with their
// subsystems, the workpiece settings in the document's frame state. The document is the hook for
// New, Open, Save, Save As and Close, the "modified" question, and it names the temporary files
// of the configuration in use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/math/geometry.h"
#include "common/math/rect.h"
#include "document/doc/stone_info.h"
#include "document/doc/temp_layout_file.h"
#include "document/layers/layer_add.h"

class TImgFile;
struct TLayoutLayer;

// Flags of OpenFile.
constexpr int OPEN_CREATE = 0x1;         // save-style dialog; the file is made (emptied)
constexpr int OPEN_ASK_SAVE = 0x4;       // the save question of the current document first
constexpr int OPEN_LAYER_FILTER = 0x8;   // engraving: the "Images and vectors" filter
constexpr int OPEN_PASTE = 0x40;         // the file comes from a paste
constexpr int OPEN_NO_DIVE_CHECK = 0x800;

// Flags of LoadLayer; LOAD_VECTOR (a vector file, else a picture) is shared with adding a layer.
constexpr int LOAD_LAYOUT = 0x10;        // the layer belongs to a layout
constexpr int LOAD_ADD = 0x20;           // the slot joins the display order
constexpr int LOAD_RESTORE = 0x400;      // from the slot's undo files
constexpr int LOAD_NO_MATERIAL = 0x800;  // the current material, not the record's

class CKweltDoc {
 public:
  // Names every temporary file for the data folder and configuration number in force.
  CKweltDoc();
  ~CKweltDoc();
  CKweltDoc(const CKweltDoc&) = delete;
  CKweltDoc& operator=(const CKweltDoc&) = delete;

  // ---- Temporary names (data folder, version tag and configuration number inserted) ----
  std::string ReliefWorkFile;  // "imgx.kwv"
  std::string SwapFile;        // "imgxu.kwv"
  std::string MaskSwapFile;    // "imgxm.kwv"
  std::string WorkStatePattern;  // "ws%d.kwv"
  std::string TmpFileE;        // "imge.kwv"
  std::string TmpFileR;        // "imgr.kwv"
  // 1 when the next Save must ask for a file name.
  int AskName = 1;
  // The selection the user removed, kept for "Reselect": its rectangle and its owner (a layer
  // slot, or -2 for the workpiece). Emptied when the mode's data go and when undo gives the
  // owner's selection back.
  TRect Rect;
  int32_t RectLayer = -2;
  bool UndoRedoFlag = false;

  // ---- The framework's part ----
  const std::string& GetPathName() const { return PathName; }
  void SetPathName(const std::string& path) { PathName = path; }
  bool IsModified() const { return Modified; }
  void SetModifiedFlag(bool modified) { Modified = modified; }

  void DeleteContents();
  // Empties the document; false, with nothing changed, when a trace build that reads the
  // layers cannot be stopped (its message shown).
  bool OnNewDocument();
  bool OnOpenDocument(const std::string& path);
  bool OnSaveDocument(const std::string& path);
  // The questions before the window closes; false keeps it open. A trace build that cannot be
  // stopped keeps it open too, after its message, but for the end of the session.
  bool CanCloseFrame();
  bool SaveModified();

  // ---- Commands ----
  void OnFileSave();
  void OnFileSaveAs();
  void OnSaveLayout();

  // Saves the document; an empty path takes the document's own name. 1 on success.
  int SaveFile(const std::string& path, bool saveAs, bool asLayout);
  // Drops the data of the work mode in force.
  void CloseModeData();
  // Deletes "imge", "imgr", "imgx", "imgxu" and "imgxm".
  void DeleteTmpFiles();

  // Opens a file as the document; an empty path asks with the work mode's dialog. Nonzero on
  // success; 0 on failure (its message shown) or cancel, and when a trace build that reads
  // the layers cannot be stopped before the old contents go.
  int OpenFile(const std::string& path, int flags);

  // Puts one file into one layer slot. The slot, or -1 with errorId set (0: nothing to show).
  // picture and mask may be null (none); file may hold none, then the user chooses one.
  int LoadLayer(int flags, int slot, std::unique_ptr<TImgFile>& file, const TLayoutLayer* rec,
                const std::string* picture, const std::string* mask, int& errorId,
                bool* cancelled);

  // ---- Saving and closing: the workpiece and what the save question leaves ----
  // The workpiece settings, and the copy taken when the document was last saved or opened
  // with the current layer's position then.
  TStoneInfo Stone;
  TStoneInfo SavedStone;
  // The workpiece contour of Stone, micrometres and y-down from the workpiece's top-left corner:
  // closed (last point equal to the first, at least 4 points) when built; fewer than 3 points
  // mean that none is built yet. Only the user-interface thread touches it; a background reader
  // is handed a copy.
  std::vector<Txy> StoneContour;
  int32_t SavedLyrX = 0, SavedLyrY = 0;
  // The user declined to save: dropping the document puts the saved workpiece and positions
  // back.
  bool NotSaved = false;
  // The untitled file the program made, deleted once saved under the user's own name.
  TTempLayoutFile TempLayoutFile;
  // The document's name: the layout's path for a layout, else the current layer's source.
  std::string GetDocName() const;
  // The name the save question shows: the document's name, in relief scanning the relief's
  // file ("untitled" before it has one).
  std::string SaveQuestionName() const;
  // Outside milling, when the document has a name: clears the layer bits of both modified masks
  // (bits 30 and 31 stay) and refreshes the title when they changed.
  void ClearModifiedLyrBits();
  // Takes the workpiece settings and the current layer's position as the saved ones.
  void KeepSavedState();

 private:
  std::string PathName;
  bool Modified = false;

  int SaveRelief(const std::string& path, bool saveAs);
  int SaveLayout(const std::string& path, bool saveAs, bool asLayout);
  int SaveSingle(const std::string& path, bool saveAs);
  // What every successful save ends with.
  void EndSave(const std::string& name);
  void CloseEngraveData();
  void CloseReliefData();
  void CloseMillData();
};

// The document of the running program (set by the main frame, or a test); null before and after.
extern CKweltDoc* gDoc;
