#pragma once
// What the work execution hands a machine command beside its kind and layer: the values of
// the task, the main frame and the toolpath that the command block carries. They are filled
// before the command is started and read by the work thread, which never asks the windows.

#include <array>
#include <cstdint>
#include <optional>

// Move flags of a positioning command (MCMD_MOVEPOS) that the command block looks at.
enum : int32_t { MOVE_REF = 0x2, MOVE_STARTSPND = 0x1000 };

// The edge-scan record of an input-contour command: its two step dividers and its five
// parameters.
struct TEScanParams {
  int32_t Div1 = 0;
  int32_t Div2 = 0;
  std::array<int32_t, 5> Params{};
  bool operator==(const TEScanParams&) const = default;
};

struct TWorkTask {
  // A repeat pass runs.
  bool IsSecondPass = false;
  // The command resumes a job saved with Save & Exit. Taken when the command starts: the window
  // clears the task's resume flags as soon as the job shows progress, which may come before the
  // command block is built, and the block must still tell the controller.
  bool IsResumed = false;
  // The contour runs at full override (the main frame's contour switch).
  bool IsContourFullOvr = false;
  // The contour runs with the sensor.
  bool IsContourSensor = false;
  // The override flag of the vector layer the toolpath belongs to.
  bool IsVecLyrOvrFF = false;
  // The R base of the saved work state a resumed job was loaded from.
  std::optional<int32_t> SavedRiBase;
  // Resuming from a toolpath frame (-1 none): the spindle command (64 + M-code) and speed of
  // the toolpath state there, and the spindle speed saved with the work state.
  int32_t ResumeFrame = -1;
  int32_t ResumeSpindleM = 0;
  int32_t ResumeSpindleS = 0;
  int32_t SavedSpindleS = 0;
  // The toolpath: the feed in force at the vector start index, its number of commands, and
  // whether it has spindle commands.
  int32_t StartFeed = 0;
  int32_t NToolpathCmds = 0;
  bool HasSpindleCmds = false;
  // Frames of the contour of a contour task.
  int32_t ContourFrames = 0;
  // The tool's Z reference for a laser touch.
  int32_t ToolZRef = 0;
  // The trace's estimate of the work time, ms, logged beside the real one.
  int64_t TraceTimeMs = 0;
  std::optional<TEScanParams> EScan;

  // The origin of the vector trace (steps), from which the pause point of a vector layer is
  // measured.
  int32_t VecTraceOrgX = 0;
  int32_t VecTraceOrgY = 0;
  // The workpiece zero point of the job (steps); the pause point is measured from it.
  std::array<int32_t, 3> WZero{};
  bool operator==(const TWorkTask&) const = default;
};
