/*
 * Offers the two resolution units and a copy of the shown number. The unit lives in the options
 * rather than in a material, so a switch changes only how the step is displayed; the copied text
 * comes from ResolutionNumber and thus follows the unit in force.
 */
#include "materials/tones/tones_resolution.h"

#include "common/frame/panel_rules.h"
#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "document/seams/panel_services.h"
#include "materials/tones/tones_bits.h"
#include "materials/tones/tones_layer.h"
#include "materials/tones/tones_texts.h"
#include "raster/material/material.h"

TTonesMenu ResolutionMenu() {
  const bool dpi = XOptions.IsStepDpi != 0;
  return {{TONES_RES_PIX_CM, LoadStr(TONES_RES_PIX_CM), !dpi},
          {TONES_RES_DPI, LoadStr(TONES_RES_DPI), dpi},
          {TONES_RES_COPY, LoadStr(TONES_RES_COPY), false}};
}

bool OnResolutionChoice(int id, std::string& copyText) {
  copyText.clear();
  const bool dpi = XOptions.IsStepDpi != 0;
  switch (id) {
    case TONES_RES_PIX_CM:
    case TONES_RES_DPI:
      // Equal sides mean that the picked unit is in force: with pix/cm shown, picking pix/cm
      // compares false with false and changes nothing.
      if ((id == TONES_RES_DPI) == dpi) return false;
      XOptions.IsStepDpi = id == TONES_RES_DPI ? 1 : 0;
      break;
    case TONES_RES_COPY: {
      TMaterial m;
      if (!CopyTonesMaterial(m)) return false;
      copyText = ResolutionNumber(m);
      // A step of 0.05 mm shown in pix/cm is copied as "200,00".
      if (const size_t dot = copyText.find('.'); dot != std::string::npos) copyText[dot] = ',';
      break;
    }
    default:
      return false;
  }
  PanelServices().UpdateToolDlgs(PANEL_TONES, TSV_STEP);
  return true;
}
