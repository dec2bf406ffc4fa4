/*
 * Does the work behind naming a material: it cleans the typed name, then renames the layer's
 * material, overwrites the entry of that name or appends a new one. The name goes onto the layer's
 * material first, since that material is what is then stored or appended. Answering No can instead
 * take the layer back to its entry and fit the result to the machine. The flow that runs the
 * dialog refreshes marks and panel after any answer.
 */
#include "materials/material_name_flow.h"

#include <mutex>

#include "common/frame/message_boxes.h"
#include "common/frame/panel_rules.h"
#include "common/frame/state_queries.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_colors.h"
#include "document/layers/layer_table.h"
#include "document/seams/panel_services.h"
#include "document/seams/view_services.h"
#include "link/worker/work_thread.h"
#include "materials/material_dialogs.h"
#include "materials/material_tables.h"
#include "raster/material/material_step.h"

namespace {

constexpr int STR_RESTORE = 459;
constexpr int STR_NAME_TOO_LONG = 500;
constexpr int STR_NAME_EXISTS = 279;
constexpr int STR_CHANGE_EXISTING = 845;
constexpr int STR_NO_NAME = 851;
constexpr int STR_TABLE_FULL = 852;

TLayer* CurrentLayer() { return gLayers ? &gLayers->GetLyr(gLayers->CurSlot) : nullptr; }

// The text up to its first ';', without white space at either end.
std::string CutName(std::string text) {
  // The length limit comes before the cut, so a ';' past byte 199 plays no part. For example " Oak
  // ;x" becomes "Oak", and a text with nothing before its ';' becomes empty.
  if (text.size() > MTN_MAX_TEXT) text.resize(MTN_MAX_TEXT);
  text = text.substr(0, text.find(';'));
  const char* space = " \t\r\n\v\f";
  const size_t b = text.find_first_not_of(space);
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(space) - b + 1);
}

void RenameLayerMaterial(TLayer& l, const std::string& name) {
  std::lock_guard lock(gWorkThread.WorkLock);
  l.Material.SetName(name);
}

// The highest dot frequency of the machine, 0.1 Hz.
int MachineMaxFreq() {
  if (!IsLaserEngrave()) return XOptions.FMax;
  // In units of 0.1 Hz, 0.01 gives 1000000 and 0.0375 gives 266667, the added 0.5 rounding to
  // nearest.
  const double e = XOptions.BoardIC == 1 ? 0.01 : 0.0375;
  return static_cast<int>(10000 / e + 0.5);
}

}  // namespace

TMtNameDlgInit MtNameDlgInit(int flags) {
  TMtNameDlgInit init;
  if (flags & MTN_RESTORE_BUTTON) {
    init.NoIsRestore = true;
    init.NoEnabled = MaterialTables().MtDiffMask != 0;
  }
  const TLayer* l = CurrentLayer();
  // A material still called "New_Material" leaves the name empty, so the operator starts with a
  // blank edit.
  if (l && !l->Material.IsNewMaterial()) init.Name = l->Material.NameStr();
  return init;
}

bool MtNameDlgYes(int flags, std::string& text) {
  TLayer* l = CurrentLayer();
  if (!l) return false;
  TMaterialTables& t = MaterialTables();
  const std::string name = CutName(text);
  if (name.empty()) {
    ErrorWinId(STR_NO_NAME, STR_CAPTION_ERROR);
    return false;
  }
  if (name.size() > MATERIAL_NAME_LEN) {
    ErrorWinId(STR_NAME_TOO_LONG, STR_CAPTION_ERROR);
    return false;
  }
  const int found = t.FindMaterialByName(name);
  if (flags & MTN_RENAME) {
    // A rename refuses any name found in the table, the layer's own entry included.
    if (found >= 0) {
      ErrorWinId(STR_NAME_EXISTS, STR_CAPTION_ERROR);
      return false;
    }
    RenameLayerMaterial(*l, name);
  } else if (found >= 0) {
    // Saving over the layer's own entry needs no question; replacing another entry needs a Yes,
    // and No is the default button.
    if (found != l->MaterialIndex &&
        YesNoDialogId(STR_CHANGE_EXISTING, STR_CAPTION_WARNING,
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES)
      return false;
    RenameLayerMaterial(*l, name);
    t.StoreToEntry(found, (flags & MTN_RESTORE) != 0);
    t.WriteMaterials(t.MaterialFile(), true);
  } else {
    // Done before the test for a full table, so that an entry dropped here can make room.
    t.DropLoneNewMaterial();
    RenameLayerMaterial(*l, name);
    TMaterialSet& s = t.Table(-1);
    if (s.IsFull()) {
      ErrorWinId(STR_TABLE_FULL, STR_CAPTION_ERROR);
      // The edit then shows the name as it was cut, not as typed.
      text = name;
      return false;
    }
    s.Append(l->Material);
    // The appended entry is the last one, so its index is Count - 1.
    t.SelectMaterial(s.Count - 1, true, true);
  }
  RelinkLyrMaterials();
  return true;
}

void MtNameDlgNo(int flags) {
  TMaterialTables& t = MaterialTables();
  // The flag stays 1 for the whole restore and is cleared before the view is refreshed.
  t.MtDlgOpen = 1;
  if (flags & MTN_RESTORE) {
    t.RevertLayerMaterial(true);
    if (TLayer* l = CurrentLayer()) {
      bool changed = false;
      {
        std::lock_guard lock(gWorkThread.WorkLock);
        changed = FixMaterialStep(l->Material, GetYStepUnit(), XOptions);
        // Speed is clamped only when the frequency or the feed exceeds the machine's limit; the
        // step is fitted in either case.
        if (MachineMaxFreq() < l->Material.F || XOptions.GetMaxSpeed() < l->Material.V)
          changed = l->Material.ClampSpeed(XOptions) || changed;
      }
      if (changed)
        PanelServices().UpdateToolDlgs(MaterialsPanelFor(l->IsVector()), PANEL_ALL_AND_ENABLE);
    }
  }
  t.MtDlgOpen = 0;
  if (flags & MTN_REFRESH_VIEW) ViewServices().UpdateView(4);
}

int AskMaterialName(int flags) {
  const int answer = MaterialDialogs().RunMtNameDlg(flags);
  TMaterialTables& t = MaterialTables();
  // Runs after Cancel too, and without a current layer the raster panel is the one refreshed.
  t.UpdateMtDiffMask(-1, nullptr);
  const TLayer* l = CurrentLayer();
  PanelServices().UpdateToolDlgs(MaterialsPanelFor(l && l->IsVector()), PANEL_ALL);
  return answer;
}
