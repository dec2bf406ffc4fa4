/*
 * Marks one thing as changed, chosen by IsStone: the layout, or else the current material.
 */
#include "work/monitor/work_material_mark.h"

#include "common/frame/state_queries.h"
#include "document/layers/layout_marks.h"
#include "document/seams/panel_services.h"

void MarkWorkMaterialChanged() {
  if (IsStone())
    MarkLayoutChanged();
  else
    PanelServices().SetCurMaterialIndex(1);
}
