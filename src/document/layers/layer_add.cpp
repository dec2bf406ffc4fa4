/*
 * Adds a layer from a file and turns the document into a layout, putting the table or the layout
 * state back when the work fails. AddLyrFromFile settles the source and the file first, makes an
 * empty layer, gives it a place and material, and only then has the document service load into it;
 * a failed load removes the layer again. MakeLayout switches the layout state on for the save and
 * restores the former paths if the save fails.
 */
#include "document/layers/layer_add.h"

#include <utility>
#include <vector>


#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/math/rounding.h"
#include "common/frame/ui_services.h"
#include "common/texts/caption_ids.h"
#include "document/seams/document_services.h"
#include "document/seams/layers_panel_services.h"
#include "document/seams/panel_services.h"
#include "document/seams/undo_services.h"
#include "document/seams/view_services.h"
#include "document/layers/layer_table.h"
#include "document/names/replaced_layout_files.h"
#include "common/frame/panel_rules.h"

namespace {

constexpr int CANT_OPEN_MSG = 834;
constexpr int NEW_LAYER_ERR_MSG = 335;
constexpr int OUT_OF_LIMITS_MSG = 980;
constexpr int IMAGE_ERROR_CAPTION = 810;


// Places a new layer without a source layer: a converted G-code file by its origin at the
// workpiece zero, any other at its drawing's rectangle kept inside the working limits.
void PlaceNewLyr(TLayer& l, const TLayerFileChoice& choice) {
  if (choice.Kind & LYR_FILE_CONVERTED) {
    int32_t zx = 0, zy = 0;
    PanelServices().GetWorkZero(zx, zy);
    l.X = ClampToInt(static_cast<int64_t>(zx) - choice.OrgOfsX);
    l.Y = ClampToInt(static_cast<int64_t>(zy) - choice.OrgOfsY);
    return;
  }
  TRect r = choice.DrawingRect;
  // Without the option the rectangle is empty and lies at zero, so x and y come out as 0.
  if (!XOptions.IsDxfOrigXY0) r = {};
  bool moved = false;
  const int64_t x = KeepInWorkLimits(r.left, r.right, moved);
  const int64_t y = KeepInWorkLimits(r.top, r.bottom, moved);
  if (moved) YesNoDialogId(OUT_OF_LIMITS_MSG, STR_CAPTION_WARNING, MB_OK | MB_ICONWARNING);
  l.X = ClampToInt(x * 16);
  l.Y = ClampToInt(y * 16);
}

}  // namespace

int64_t KeepInWorkLimits(int64_t low, int64_t high, bool& moved) {
  // Sets moved but never clears it, so one flag can gather both axes and the caller must start it
  // at false. A range from 2400000 to 2600000 overruns by 100000 and returns 2300000.
  if (low < -ADD_LYR_LIMIT_MKM) {
    moved = true;
    return -ADD_LYR_LIMIT_MKM;
  }
  if (high > ADD_LYR_LIMIT_MKM) {
    moved = true;
    return low - (high - ADD_LYR_LIMIT_MKM);
  }
  return low;
}

int TLayers::AddLyrFromFile(uint32_t flags, std::unique_ptr<TImgFile>& file, std::string& path,
                            const std::string& maskPath, TLayer* source) {
  IDocumentServices& s = DocumentServices();
  const bool repeat = (flags & ADD_LYR_REPEAT) != 0;
  // An unused or placeholder source counts as none, which turns a plain add into one without a
  // source and makes a repeat pass fail.
  if (source && (!source->IsUsed() || (source->Flags & LF_PLACEHOLDER))) source = nullptr;
  if (repeat && !source) return -1;
  // SelMask goes by position, and an insertion shifts positions, so the selection is held as slots
  // and turned back once the layer is in.
  const uint32_t selSlots = HasLayers() ? PosMaskToSlots(SelMask) : 0;

  TLayerFileChoice choice;
  bool vector = (flags & ADD_LYR_VECTOR) != 0;
  if (repeat) vector = source->IsVector();
  bool openedHere = false;
  if (flags & ADD_LYR_ASK) {
    if (!s.AskLayerFile(choice)) {
      if (!choice.Cancelled && choice.ErrorId) ErrorWinId(choice.ErrorId, IMAGE_ERROR_CAPTION);
      return -1;
    }
    path = choice.Path;
    vector = (choice.Kind & LYR_FILE_VECTOR) != 0;
    file = TImgFile::Open(path, false);
    if (!file) {
      ErrorWinId(CANT_OPEN_MSG, IMAGE_ERROR_CAPTION);
      return -1;
    }
    openedHere = true;
  }

  // Comes after the dialog and the opening of the file, so that a cancelled or failed choice
  // returns before the undo data is cleared.
  UndoServices().ClearUndo();
  // An empty table gives up its placeholder; a failure brings it back as it was.
  TMaterial placeholderMaterial;
  int placeholderIndex = -1;
  bool hadPlaceholder = false;
  int pos = 0;
  if (!HasLayers()) {
    hadPlaceholder = Count > 0;
    // Read before the loop below deletes the placeholder it belongs to.
    placeholderIndex = GetCurLyrMaterial(placeholderMaterial);
    while (Count > 0)
      if (DeleteLyrAt(0, false) < 0) break;
  } else {
    pos = (source ? GetLyrPos(source->Slot) : CurPos) + 1;
  }
  const auto restorePlaceholder = [&] {
    if (hadPlaceholder && Count == 0)
      MakePlaceholder(placeholderIndex, placeholderIndex == -1 ? nullptr : &placeholderMaterial);
    FreeMaterial(placeholderMaterial);
  };

  const int slot = NewLyr(pos, (vector ? LF_VECTOR : LF_RASTER) | (repeat ? LF_REPEAT : 0));
  if (slot < 0) {
    restorePlaceholder();
    if (openedHere) file.reset();
    ErrorWinId(NEW_LAYER_ERR_MSG, IMAGE_ERROR_CAPTION);
    return -1;
  }
  TLayer& l = GetLyr(slot);
  if (repeat) {
    l.LinkRepeatPass(*source, source);
  } else if (source) {
    MoveMaterial(l.Material, source->Material);
    l.MaterialIndex = source->MaterialIndex;
    l.X = source->X;
    l.Y = source->Y;
    l.CellMode = source->CellMode;
    if (!maskPath.empty()) l.MaskState = source->MaskState;
  } else {
    PlaceNewLyr(l, choice);
  }

  int errorId = 0;
  const int loaded =
      s.LoadLayer(LOAD_ADD_LYR | (vector ? LOAD_VECTOR : 0), slot, file, path, maskPath, errorId);
  if (loaded < 0) {
    // The new layer goes first, because restorePlaceholder makes a placeholder only in an empty
    // table.
    DeleteLyrAt(GetLyrPos(slot), false);
    restorePlaceholder();
    // After a failure the caller's file is released too; after a success it is reset here only if
    // this call opened it.
    file.reset();
    if (errorId) ErrorWinId(errorId, IMAGE_ERROR_CAPTION);
  } else {
    FreeMaterial(placeholderMaterial);
    if (openedHere) file.reset();
    LayersPanelServices().UpdateLyrScrollRange();
    SetCurLyr(GetLyrPos(slot), true);
    // Set after SetCurLyr, so the earlier selection has the last word over whatever that call
    // selects.
    SelMask = SlotMaskToPos(selSlots);
    LayersPanelServices().ScrollToLyr(CurPos);
    ShowLyr(CurPos, true, true);
    SetLyrFramesDirty(slot, -2, -1);
  }
  ViewServices().UpdateSizeText();
  PanelServices().UpdateToolDlgs(PANEL_LAYERS, PANEL_ALL);
  return loaded < 0 ? -1 : slot;
}

int TLayers::MakeLayout(const std::string& name) {
  if (IsLayout) return 1;
  IDocumentServices& s = DocumentServices();
  if (PanelServices().GetMaterialState() != 0) {
    if (PanelServices().AskMaterialName(4) == IDCANCEL) return 0;
    PanelServices().SetCurMaterialIndex(0);
  }
  IsMakingLayout = 1;
  std::string layoutName = name;
  std::vector<std::string> replaced;
  if (layoutName.empty() && s.AskLayoutName(layoutName, replaced) != IDOK) {
    IsMakingLayout = 0;
    return 0;
  }
  // What an earlier layout of that name left goes once the new one has been written.
  const TReplacedLayoutFiles earlier(std::move(replaced));
  // The layout state already holds during the save. The two paths read next are the way back: a
  // failed save restores them and clears IsLayout, while the earlier layout's leftovers are
  // deleted only after a success.
  IsLayout = 1;
  const std::string docPath = s.GetDocPath();
  const std::string layoutPath = LayoutPath;
  s.SetDocPath({});
  const bool saved = s.SaveFile(layoutName);
  if (!saved) {
    IsLayout = 0;
    LayoutPath = layoutPath;
    s.SetDocPath(docPath);
  } else {
    earlier.DeleteLeftovers();
  }
  IsMakingLayout = 0;
  return saved ? 1 : 0;
}
