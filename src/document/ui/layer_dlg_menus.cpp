// The Layers panel's context menus: visibility (on the icon column), mask (on the thumbnail of a
// raster layer) and layer (on the text area).

#include <QMenu>

#include "common/texts/string_table.h"
#include "document/clipboard/clip_state.h"
#include "document/clipboard/copy_selection.h"
#include "document/clipboard/paste_mask.h"
#include "document/edits/layer_align.h"
#include "document/edits/layer_merge.h"
#include "document/layer_cmds/layer_cmds.h"
#include "document/layers/layer_mask.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "document/layers/layer_show.h"
#include "document/layers/layout_marks.h"
#include "document/layers_panel/lyr_panel_actions.h"
#include "document/seams/material_table_services.h"
#include "document/seams/pict_contour_services.h"
#include "document/ui/layer_dlg.h"

namespace {

// Each value is at once the string id of the item's text, the data stored in its action and the
// case RunMenuItem selects, so the three change together.
enum : int {
  MI_MASK_SHOW = 281,
  MI_MASK_INVERT = 284,
  MI_MASK_OPEN = 286,
  MI_MASK_SAVE = 287,
  MI_MASK_DELETE = 289,
  MI_MASK_COPY = 290,
  MI_MASK_PASTE = 293,
  MI_SELECT_ALL = 297,
  MI_CELL_MODE = 299,
  MI_REMOVE_SELECTION = 331,
  MI_CONTRAST = 413,
  MI_ALIGN = 425,
  MI_COPY_MATERIAL = 443,
  MI_PASTE_MATERIAL = 445,
  MI_SHOW_LAYER = 461,
  MI_HIDE_LAYER = 463,
  MI_SOLO = 465,
  MI_SHOW_ALL = 467,
  MI_VEC_OUTLINE = 963,
  MI_MERGE = 975,
  MI_RENAME = 976,
};

// The Edit command the mask menu's copy item runs.
constexpr int CMD_COPY_IMAGE_MASK = 33219;

// With checked left at -1 the item is a plain one; 0 or more makes it checkable, and any value but
// 0 ticks it.
QAction* AddItem(QMenu& menu, int id, bool enabled, int checked = -1) {
  QAction* a = menu.addAction(QString::fromStdString(LoadStr(id)));
  a->setData(id);
  a->setEnabled(enabled);
  if (checked >= 0) {
    a->setCheckable(true);
    a->setChecked(checked != 0);
  }
  return a;
}

}  // namespace

// Without a layer table or a layer at the position the result is an empty menu, not a null
// pointer.
std::unique_ptr<QMenu> CLayerDlg::MakeMenu(TLyrMenu kind, int pos) {
  auto menu = std::make_unique<QMenu>(this);
  if (!gLayers) return menu;
  if (kind != LYR_MENU_VISIBILITY) gLayers->SetCurLyr(pos, false);
  const TLayer* layer = gLayers->GetLyrAt(pos);
  if (!layer) return menu;
  const int busy = GetBusyLyrSlot();
  // A negative slot means that no layer is busy. Items that concern only this layer's state mostly
  // look at thisBusy, while those that load, save, copy or combine look at anyBusy.
  const bool anyBusy = busy >= 0, thisBusy = busy == layer->Slot;
  switch (kind) {
    case LYR_MENU_VISIBILITY:
      // Only the item that fits the present state is offered, which is why RunMenuItem can serve
      // both with one toggle.
      AddItem(*menu, layer->IsVisible() ? MI_HIDE_LAYER : MI_SHOW_LAYER, !thisBusy);
      AddItem(*menu, MI_SHOW_ALL, !thisBusy);
      AddItem(*menu, MI_SOLO, !anyBusy);
      break;
    case LYR_MENU_MASK: {
      const bool hasMask = LayerHasMask(layer->Slot);
      AddItem(*menu, MI_MASK_SHOW, hasMask && !thisBusy, layer->MaskState.IsMaskOn);
      AddItem(*menu, MI_MASK_INVERT, hasMask && !thisBusy, layer->MaskState.MaskMode);
      menu->addSeparator();
      AddItem(*menu, MI_MASK_OPEN, !anyBusy);
      AddItem(*menu, MI_MASK_DELETE, hasMask && !anyBusy);
      AddItem(*menu, MI_MASK_SAVE, hasMask && !anyBusy);
      menu->addSeparator();
      AddItem(*menu, MI_MASK_COPY, hasMask && !anyBusy);
      AddItem(*menu, MI_MASK_PASTE, !anyBusy && layer->Img.IsMapped() && ClipboardOffersPicture());
      break;
    }
    case LYR_MENU_LAYER: {
      // Clears this row's bit and looks for what remains. At position 1 a SelMask of binary 0110
      // leaves 0100, so merge and align are offered; 0010 leaves 0, and they are disabled.
      const bool others = (gLayers->SelMask & ~(1u << pos)) != 0;
      const bool transform = gLayers->IsTransform != 0;
      AddItem(*menu, MI_SELECT_ALL, true);
      AddItem(*menu, MI_REMOVE_SELECTION, true);
      AddItem(*menu, MI_VEC_OUTLINE, !anyBusy && layer->IsRaster() && !layer->IsRepeat());
      AddItem(*menu, MI_MERGE, others && !anyBusy);
      AddItem(*menu, MI_ALIGN, others && !anyBusy);
      AddItem(*menu, MI_RENAME, true);
      menu->addSeparator();
      AddItem(*menu, MI_COPY_MATERIAL, !transform);
      // Needs a copied material whose CpStep is above 0; MI_COPY_MATERIAL is what fills
      // CopiedMaterial.
      AddItem(*menu, MI_PASTE_MATERIAL,
              !transform && gLayers->CopiedMaterial.CpStep > 0 && !thisBusy);
      if (layer->IsRaster()) {
        menu->addSeparator();
        AddItem(*menu, MI_CELL_MODE, !thisBusy, layer->CellMode);
        // The contrast item appears only for a raster layer that is a repeat.
        if (layer->IsRepeat()) AddItem(*menu, MI_CONTRAST, !thisBusy, layer->Contrast);
      }
      break;
    }
  }
  return menu;
}

void CLayerDlg::AfterMaskMenu(int slot, int itemId) {
  // After showing, inverting or opening a mask, the layer's draw key and frames are renewed before
  // OnLyrMaskChanged is told. A deleted mask skips this and only marks the layout as changed.
  if (itemId == MI_MASK_SHOW || itemId == MI_MASK_INVERT || itemId == MI_MASK_OPEN) {
    gLayers->SetDrawKey(slot, true, -1);
    gLayers->InvalidateLyrFrames(&gLayers->GetLyr(slot));
    OnLyrMaskChanged(slot);
  }
  MarkLayoutChanged();
}

// The menu kind is not needed, because the item ids differ between the three menus. The position
// is turned into a layer once, at the start, and most actions then work by its slot.
void CLayerDlg::RunMenuItem(TLyrMenu, int pos, int itemId) {
  TLayer* layer = gLayers ? gLayers->GetLyrAt(pos) : nullptr;
  if (!layer) return;
  const int slot = layer->Slot;
  int messageId = 0;
  bool cancelled = false;
  switch (itemId) {
    case MI_SHOW_LAYER:
    case MI_HIDE_LAYER:
      ToggleLyrVisible(pos);
      break;
    case MI_MASK_SHOW:
      layer->MaskState.IsMaskOn = !layer->MaskState.IsMaskOn;
      AfterMaskMenu(slot, itemId);
      break;
    case MI_MASK_INVERT:
      // Inverting also switches the mask on, so a mask that was off comes into effect together
      // with its new mode.
      layer->MaskState.IsMaskOn = 1;
      layer->MaskState.MaskMode = !layer->MaskState.MaskMode;
      AfterMaskMenu(slot, itemId);
      break;
    case MI_MASK_OPEN:
      // The mask is switched on and the layout marked only when the call succeeds; otherwise
      // IsMaskOn keeps its value.
      if (OpenLyrMask(slot, MASK_SHOW_ERROR | MASK_REFRESH, "", &messageId, &cancelled)) {
        layer->MaskState.IsMaskOn = 1;
        AfterMaskMenu(slot, itemId);
      }
      break;
    // Deleting goes through the same function as opening, with MASK_CLOSE added to the flags.
    case MI_MASK_DELETE:
      if (OpenLyrMask(slot, MASK_CLOSE | MASK_SHOW_ERROR | MASK_REFRESH, "", &messageId,
                      &cancelled))
        AfterMaskMenu(slot, itemId);
      break;
    case MI_MASK_SAVE:
      SaveLyrMask(slot);
      break;
    case MI_MASK_COPY:
      CopySelection(CMD_COPY_IMAGE_MASK, slot, CLIP_MASK);
      break;
    case MI_MASK_PASTE:
      PasteImageMask(slot);
      break;
    case MI_SELECT_ALL:
    case MI_REMOVE_SELECTION:
      // One call serves both items: true for select all, false for remove selection.
      SelectAllLyrs(itemId == MI_SELECT_ALL);
      break;
    case MI_COPY_MATERIAL:
      gLayers->CopiedMaterial = layer->Material;
      break;
    case MI_PASTE_MATERIAL: {
      // The handler is given a local copy, apart from the CopiedMaterial kept in the table, which
      // stays available for further pasting.
      const TMaterial copied = gLayers->CopiedMaterial;
      MaterialTableServices().OnMaterialChanged(*layer, copied);
      break;
    }
    case MI_CELL_MODE:
      ToggleLyrCellMode(slot);
      break;
    case MI_CONTRAST:
      ToggleLyrContrast(slot);
      break;
    case MI_RENAME:
      RenameLyr(slot);
      break;
    case MI_SHOW_ALL:
      ShowAllLyrs();
      break;
    case MI_SOLO:
      ToggleSoloLyr(slot);
      break;
    case MI_MERGE:
      MergeLyrs();
      break;
    case MI_ALIGN:
      AlignSelectedLyrs();
      break;
    case MI_VEC_OUTLINE: {
      int esc = 0;
      PictContourServices().CreateVecOutline(slot, &esc);
      break;
    }
    default:
      // An unknown id leaves at once, without the redraw below.
      return;
  }
  // Reached after each handled item, even one that was cancelled or failed, so the view and the
  // panel are redrawn in those cases too.
  RedrawMainView();
  update();
}
