#pragma once
// The sensor warnings a task collected (gWorkExec.SensorErrBits), told once when it ends.

#include <cstdint>
#include <string>

enum : int32_t { SENSOR_ERR_R = 2, SENSOR_ERR_T = 4, SENSOR_ERR_SLOPE = 8 };

// One line per warning the options let through (IsWarnRSensor, IsWarnTSensor; the slope
// always), in the order R, T, slope.
std::string MakeSensorErrorText(int32_t bits);
// Shows the task's warnings in one box (caption "Warning") and clears the bits.
void ReportSensorErrors();
