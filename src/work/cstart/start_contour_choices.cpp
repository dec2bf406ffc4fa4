/*
 * Links each button number to an option field and a list of string ids, so that an option's value
 * is the index of its text. Label, menu and store go through these two lookups, and the list's
 * length bounds what can be shown or stored. The button states depend on the work mode instead,
 * and the move text on the trace set's time and length.
 */
#include "work/cstart/start_contour_choices.h"

#include <mutex>

#include "common/frame/state_queries.h"
#include "common/math/rounding.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "document/layers/layer_table.h"
#include "document/seams/mill_view_services.h"
#include "trace/frame_set.h"
#include "work/cstart/contour_tip.h"

namespace {

enum : int { IDS_CONTOUR_MOVE_TEXT = 1537, CONT_ITEM_WPIECE = 4 };

const std::vector<int>& ChoiceTexts(int button) {
  static const std::vector<int> accel = {1028, 1032};
  static const std::vector<int> type = {992, 991};
  static const std::vector<int> tipLaser = {1033, 1084};
  static const std::vector<int> tipLevel = {1033, 1034};
  static const std::vector<int> layers = {1204, 1205, 1206, 1222, 1285};
  static const std::vector<int> none;
  switch (button) {
    case CONT_BTN_ACCEL: return accel;
    case CONT_BTN_TYPE: return type;
    // Value 1 reads as string 1084 under laser scan and as 1034 otherwise; value 0 is 1033 in
    // both.
    case CONT_BTN_TIP: return XOptions.IsLaserScan ? tipLaser : tipLevel;
    case CONT_BTN_LAYERS: return layers;
    default: return none;
  }
}

int* ChoiceOption(int button) {
  switch (button) {
    case CONT_BTN_ACCEL: return &XOptions.IsContNoAccel;
    case CONT_BTN_TYPE: return &XOptions.ContType;
    case CONT_BTN_TIP: return &XOptions.MillContTipOfs;
    case CONT_BTN_LAYERS: return &XOptions.ContLyrs;
    default: return nullptr;
  }
}

}  // namespace

bool HasContourLayers() { return gLayers && gLayers->HasLayers(); }

int ContourChoiceValue(int button) {
  if (button == CONT_BTN_TIP) return GetMachineOptFlag();
  const int* option = ChoiceOption(button);
  return option ? *option : 0;
}

std::string ContourChoiceLabel(int button) {
  const std::vector<int>& texts = ChoiceTexts(button);
  const int value = ContourChoiceValue(button);
  // An unknown button has value 0 and an empty list, so it ends here too and gives the blank
  // alone.
  if (value < 0 || value >= static_cast<int>(texts.size())) return " ";
  return " " + LoadStr(texts[static_cast<size_t>(value)]);
}

TContourMenu ContourChoiceMenu(int button) {
  TContourMenu menu;
  const bool layers = HasContourLayers();
  const std::vector<int>& texts = ChoiceTexts(button);
  for (size_t i = 0; i < texts.size(); ++i) {
    menu.Items.push_back(LoadStr(texts[i]));
    // Only the layers list reaches index 4, so without contour layers the other buttons' items are
    // all disabled.
    menu.Enabled.push_back(layers || i == CONT_ITEM_WPIECE);
  }
  const int* option = ChoiceOption(button);
  // The mark follows the stored option even for the tip button, whose label takes
  // GetMachineOptFlag.
  menu.Checked = option ? *option : -1;
  return menu;
}

bool StoreContourChoice(int button, int picked) {
  int* option = ChoiceOption(button);
  if (!option || picked < 0 || picked >= static_cast<int>(ChoiceTexts(button).size()))
    return false;
  if (*option == picked) return false;
  *option = picked;
  return true;
}

TContourButtons ContourButtonsEnabled() {
  const bool mill = IsMillMode();
  const bool engrave = IsEngraveMode();
  const bool beside3D = engrave && MillViewServices().IsSplitView();
  TContourButtons b;
  b.Tip = mill;
  b.Accel = !mill && !(engrave && !IsLaserEngrave()) && !beside3D;
  b.Type = !mill && !beside3D;
  b.Layers = true;
  return b;
}

std::string ContourMoveText(int timeMs, double lengthMm) {
  // Part seconds are dropped: 125999 ms gives 125, shown as 2 and 5.
  const int seconds = timeMs / 1000;
  return FormatF(LoadStr(IDS_CONTOUR_MOVE_TEXT).c_str(), seconds / 60, seconds % 60,
                 RoundToInt(lengthMm));
}

std::string CurrentContourMoveText() {
  int timeMs = 0;
  double lengthMm = 0;
  {
    // One lock covers both reads, so time and length belong together; the text is formatted after
    // its release.
    std::lock_guard lock(gFrameSet.Lock);
    timeMs = gFrameSet.ContTimeMs;
    lengthMm = gFrameSet.ContLenMm;
  }
  return ContourMoveText(timeMs, lengthMm);
}
