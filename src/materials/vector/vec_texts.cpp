#include "materials/vector/vec_texts.h"

#include "common/frame/number_stepping.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "common/units/units.h"
#include "materials/vector/vec_apply.h"
#include "raster/material/material.h"

namespace {

constexpr int STR_VEC_TITLE = 740;  // "Material: %s"
constexpr int STR_VEC_NEW = 855;    // "new"

}  // namespace

std::string VecPanelTitle(const TMaterial& m, bool modified, int materialIndex) {
  const std::string name = m.IsNewMaterial() ? LoadStr(STR_VEC_NEW) : m.NameStr();
  // The name goes in as text: the table's format is not handed to printf.
  std::string title = LoadStr(STR_VEC_TITLE);
  if (const size_t at = title.find("%s"); at != std::string::npos)
    title.replace(at, 2, name);
  else
    title += name;
  if (modified) title += '*';
  if (materialIndex == -2) title += '~';
  return title;
}

std::string VecValueText(int ctrlId, const TMaterial& m, bool laser) {
  switch (ctrlId) {
    case VC_CLRNCE:
      return laser ? FormatF("%.1lf", m.VecZClrnce / 1000.0)
                   : FormatF("%.2lf", m.VecZClrnce / 1000.0);
    case VC_STEP: return FormatF("%.3lf", m.VecCpStep / 1000.0);
    case VC_AP:
      return FormatEditNumber(static_cast<double>(laser ? m.VecP : m.VecA) / gAmpScale.Scale,
                              gAmpScale.Format);
    case VC_FEED: return FormatF("%.1lf", m.VecFeed / 1000.0);
    case VC_OVERRIDE: return FormatF("%.0lf", static_cast<double>(m.VecOverride));
    default: return {};
  }
}
