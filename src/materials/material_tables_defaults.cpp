// Rebuilding the default material list into the tables.

#include <cstdio>

#include "common/frame/message_boxes.h"
#include "common/frame/ui_services.h"
#include "common/options/options_record.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "materials/material_dialogs.h"
#include "materials/material_tables.h"
#include "raster/material/default_materials.h"

namespace {

constexpr int ADD_QUESTION = 847;

}  // namespace

// True means "go on with the list", also after a No or a failed append; false comes from Cancel
// alone and makes ResetMaterials stop.
bool TMaterialTables::PutMaterialAsk(const TMaterial& m, bool& askFlag) {
  TMaterialSet& s = Sets[static_cast<size_t>(Active)];
  const int at = s.Find(m.NameStr());
  if (at < 0) {
    if (!s.Append(m)) {
      ErrorWin("Can not add new material.");
      return true;
    }
    // An append needs relinking, while overwriting an entry further down keeps its index.
    Relink();
    return true;
  }
  TMaterial& entry = s.Materials[static_cast<size_t>(at)];
  // An identical entry is passed over without a question.
  if (entry.IsEqual(m)) return true;
  if (askFlag) {
    char text[512];
    std::snprintf(text, sizeof text, LoadStr(ADD_QUESTION).c_str(), m.NameStr().c_str());
    switch (MaterialDialogs().AskMtAdd(text)) {
      case IDCANCEL:
        return false;
      case IDNO:
        return true;
      case ID_YES_FOR_ALL:
        // The flag belongs to the caller, so the remaining materials of the list replace their
        // namesakes unasked.
        askFlag = false;
        break;
      default:
        break;
    }
  }
  MoveMaterial(entry, m);
  return true;
}

bool TMaterialTables::ResetMaterials(bool ask, bool activeOnly) {
  bool clear = true;
  if (ask) {
    const int answer = YesNoDialog(
        "Updating materials.\nDelete all materials in the list before set new ones?",
        STR_CAPTION_WARNING, MB_YESNOCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING);
    // Cancel at this first question leaves the tables untouched and still returns true.
    if (answer == IDCANCEL) return true;
    clear = answer == IDYES;
  }
  // PutMaterialAsk and DropLoneNewMaterial work on the active table, so Active is moved to each
  // table in turn and must be restored on both ways out.
  const int wasActive = Active;
  const int first = activeOnly ? Active : 0;
  const int last = activeOnly ? Active : 1;
  if (clear)
    for (int t = first; t <= last; ++t) Sets[static_cast<size_t>(t)].Clear();
  // Questions about single entries come up when one table is rebuilt; rebuilding both replaces
  // them silently.
  bool askFlag = activeOnly;
  for (int t = first; t <= last; ++t) {
    Active = t;
    DropLoneNewMaterial();
    Sets[static_cast<size_t>(t)].CurIndex = 0;
    for (const TMaterial& m : MakeDefaultMaterials(t, XOptions))
      if (!PutMaterialAsk(m, askFlag)) {
        // A cancel may leave a cleared table unfilled. The pointer difference gives its number, 0
        // or 1.
        for (TMaterialSet& s : Sets)
          if (s.Count == 0) ResetMaterialSet(static_cast<int>(&s - Sets.data()));
        Active = wasActive;
        return false;
      }
  }
  Active = wasActive;
  SelectMaterial(0, true, true);
  return true;
}
