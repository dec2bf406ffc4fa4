#pragma once
// The end of a machine command and the next command of the chain. ProcessFinishWork runs once
// per ended command on the user-interface thread; with EXIT_DONE the stored next action starts
// the following command; when none was started the task is closed by FinishWorkDone.

#include <cstdint>
#include <string>

struct TMaterial;

void ProcessFinishWork();
int ProcessNextAction(int finishedMCmd);
void FinishWorkDone(int finishedMCmd, int exitCode);
int FinishEngraveLayer();
// Stores the next action and logs it.
void SetNextAction(int32_t value);
// Appends "Warning 16/%02d: <text>" for the lowest set bit, two line breaks after earlier text.
void AppendSensorErrorText(std::string& text, int32_t bit, int stringId);
void ShowSurfaceScanReport();
int VecChangeTrace(int32_t detail);
// The gap a touch command sends (micrometres).
int32_t GetToolZRef(const TMaterial* material);
