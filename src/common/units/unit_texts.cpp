/*
 * Picks unit names from the string table by the inch option and appends them to control hints. The
 * option is read at each call, so a hint built earlier keeps its old unit until it is built again.
 */
#include "common/units/unit_texts.h"

#include <algorithm>
#include <array>

#include "common/options/options_record.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kInchPerMin = 201, kMmPerMin = 200;
constexpr int kFeedControl = 1154;
constexpr int kMmOnlyControl = 1353;

constexpr std::array kLengthControls = {1062, 1063, 1065, 1066, 1076, 1079, 1180, 1182, 1185, 1186,
                                        1187, 1188, 1217, 1220, 1224, 1230, 1280, 1281, 1282, 1320, 1327};

bool Inches() { return XOptions.IsInches != 0; }

}  // namespace

std::string LengthUnitText() { return LoadStr(Inches() ? STR_UNIT_INCH : STR_UNIT_MM); }

void AppendUnitsToHint(int controlId, std::string& text) {
  // A control id absent from this list and from the two constants above leaves the hint unchanged.
  if (std::find(kLengthControls.begin(), kLengthControls.end(), controlId) != kLengthControls.end())
    text += LengthUnitText();
  else if (controlId == kFeedControl)
    text += LoadStr(Inches() ? kInchPerMin : kMmPerMin);
  else if (controlId == kMmOnlyControl)
    text += LoadStr(STR_UNIT_MM);
}
