/*
 * Puts the gap into the two clearance texts and passes other strings through. The gap's source is
 * chosen in a fixed order: the level sensor's option first, then the tool reference on a laser,
 * then a clearance of the shown layer's material.
 */
#include "work/dialogs/esc_remote_text.h"

#include <cstdio>
#include <vector>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"
#include "common/units/unit_texts.h"
#include "document/layers/layer_queries.h"
#include "document/layers/layer_table.h"
#include "link/wire/mx_codes.h"
#include "link/worker/work_thread.h"
#include "work/finish/finish_work.h"

namespace {

constexpr int kClearanceText = 109;
constexpr int kAutoFocusText = 778;
constexpr int kUsingLaserSensor = 719;

// The layer the running work holds, else the current one; null without layers.
const TLayer* ShownLayer() {
  if (!gLayers) return nullptr;
  int slot = GetBusyLyrSlot();
  if (slot < 0) slot = gLayers->CurSlot;
  // The slot is checked before it indexes the layer table; callers must handle the null.
  if (slot < 0 || slot >= MAX_N_LAYERS) return nullptr;
  return &gLayers->GetLyr(slot);
}

std::string FormatValue(int mkm, const char* mmFormat, const char* inchFormat) {
  const bool inches = XOptions.IsInches != 0;
  double value = mkm / 1000.0;
  // The value is in mm by now: 2540 micrometres are 2.54 mm, or 0.1 inch.
  if (inches) value /= 25.4;
  char text[64];
  std::snprintf(text, sizeof text, inches ? inchFormat : mmFormat, value);
  return std::string(text) + " " + LoadStr(inches ? STR_UNIT_INCH : STR_UNIT_MM);
}

}  // namespace

std::string EscRemoteGapText() {
  const TLayer* layer = ShownLayer();
  const TMaterial* material = layer ? &layer->Material : nullptr;
  const bool touchOnVector = layer && layer->IsVector() && gWorkThread.Command.MCmd == MCMD_TOUCH;
  if (XOptions.IsLdLevelActive())
    return FormatValue(XOptions.ZLaserGapLdMkm, "%.1lf", "%.2lf") + LoadStr(kUsingLaserSensor);
  if (XOptions.IsLaserEngrave) return FormatValue(GetToolZRef(material), "%.1lf", "%.2lf");
  // Without a layer the gap stays 0 and is still printed, as 0.00 or 0.000 with its unit.
  int gap = 0;
  if (material) gap = touchOnVector ? material->VecZClrnce : material->ZClrnce;
  return FormatValue(gap, "%.2lf", "%.3lf");
}

std::string FormatEscRemoteText(int textId) {
  const std::string format = LoadStr(textId);
  // Other strings never reach snprintf, so a percent sign in them stays as it is.
  if (textId != kClearanceText && textId != kAutoFocusText) return format;
  const std::string gap = EscRemoteGapText();
  std::vector<char> text(format.size() + gap.size() + 16);
  std::snprintf(text.data(), text.size(), format.c_str(), gap.c_str());
  return text.data();
}
