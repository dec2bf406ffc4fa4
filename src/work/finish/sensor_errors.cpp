// The sensor warnings of a task, gathered into one text when the task ends.

#include "work/finish/sensor_errors.h"

#include "common/frame/message_boxes.h"
#include "common/options/options_record.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"
#include "work/exec/work_exec.h"
#include "work/finish/finish_work.h"

namespace {

constexpr int kWarningNumber = 381;
constexpr int kLevelSensorR = 187;
constexpr int kMagnetSensorT = 244;
constexpr int kSlope = 248;
// The warnings of the sensors count as group 16.
constexpr int kSensorGroup = 16;

// Gives the position of the lowest set bit, used as the warning's number within its group:
// SENSOR_ERR_R = 2 gives 1, SENSOR_ERR_T = 4 gives 2, SENSOR_ERR_SLOPE = 8 gives 3. Zero gives -1.
int LowestBit(int32_t bits) {
  for (int i = 0; i < 32; ++i)
    if (bits & (int32_t{1} << i)) return i;
  return -1;
}

}  // namespace

void AppendSensorErrorText(std::string& text, int32_t bit, int stringId) {
  if (!text.empty()) text += "\n\n";
  // The loaded string is itself the format, so its text must take two integers, the group first
  // and then the number.
  AppendF(text, LoadStr(kWarningNumber).c_str(), kSensorGroup, LowestBit(bit));
  text += ": " + LoadStr(stringId);
}

std::string MakeSensorErrorText(int32_t bits) {
  std::string text;
  if ((bits & SENSOR_ERR_R) && XOptions.IsWarnRSensor)
    AppendSensorErrorText(text, SENSOR_ERR_R, kLevelSensorR);
  if ((bits & SENSOR_ERR_T) && XOptions.IsWarnTSensor)
    AppendSensorErrorText(text, SENSOR_ERR_T, kMagnetSensorT);
  if (bits & SENSOR_ERR_SLOPE) AppendSensorErrorText(text, SENSOR_ERR_SLOPE, kSlope);
  return text;
}

void ReportSensorErrors() {
  const std::string text = MakeSensorErrorText(gWorkExec.SensorErrBits);
  if (!text.empty()) ErrorWinStr(text, STR_CAPTION_WARNING);
  // Cleared even when the options suppressed every warning and no box appeared, so that old bits
  // are not told again after the next task.
  gWorkExec.SensorErrBits = 0;
}
