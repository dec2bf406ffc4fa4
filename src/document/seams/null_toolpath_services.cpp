/*
 * Presents an empty toolpath while gToolpathServices is null: zero lines, commands and time, and
 * no layer. Setters and ReadToolpath leave these answers unchanged.
 */
#include "document/seams/null_toolpath_services.h"

IToolpathServices* gToolpathServices = nullptr;

IToolpathServices& ToolpathServices() {
  static TNullToolpathServices none;
  return gToolpathServices ? *gToolpathServices : none;
}

int TNullToolpathServices::ReadToolpath(const std::string&, bool, int) { return 1; }

void TNullToolpathServices::ResetToolpath() {}

int TNullToolpathServices::GetToolpathLineCount() { return 0; }

int TNullToolpathServices::GetToolpathCmdCount() { return 0; }

// False for every index, in keeping with the count of 0; the command passed in is not filled.
bool TNullToolpathServices::GetToolpathCmd(int, TToolpathCmd&) { return false; }

int TNullToolpathServices::GetToolpathLyr() { return -1; }

void TNullToolpathServices::SetToolpathLyr(int) {}

TGFileAttr TNullToolpathServices::GetToolpathAttr() { return {}; }

// Not zero, so a caller can divide by the step.
double TNullToolpathServices::GetToolpathMinStepMkm() { return 1.0; }

void TNullToolpathServices::CalcToolpathTime() {}

int64_t TNullToolpathServices::GetToolpathTimeMs() { return 0; }

void TNullToolpathServices::GetToolpathSelRange(int& begin, int& end) { begin = end = -1; }

void TNullToolpathServices::SetToolpathSelRange(int, int) {}

bool TNullToolpathServices::IsToolpathPrimaryList() { return true; }
