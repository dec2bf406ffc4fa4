#pragma once
// The toolpath when none is installed (the toolpath model installs its own): every read fails,
// nothing is ever loaded (no lines, no commands, no layer, a zeroed attribute block, no time,
// no selection), the motor step counts as 1 micrometre on every axis and the primary command
// list is the active one. No line has a G-code state or a first command, every feed is 0, a
// spindle command is an empty command entry, and no deep-plunge check runs.

#include "document/seams/toolpath_services.h"

class TNullToolpathServices : public IToolpathServices {
 public:
  int ReadToolpath(const std::string& fileName, bool justWritten, int slot) override;
  void ResetToolpath() override;
  int GetToolpathLineCount() override;
  int GetToolpathCmdCount() override;
  bool GetToolpathCmd(int index, TToolpathCmd& cmd) override;
  int GetToolpathLyr() override;
  void SetToolpathLyr(int slot) override;
  TGFileAttr GetToolpathAttr() override;
  double GetToolpathMinStepMkm() override;
  int GetToolpathStepLen(int axis) override;
  void CalcToolpathTime() override;
  int64_t GetToolpathTimeMs() override;
  void GetToolpathSelRange(int& begin, int& end) override;
  void SetToolpathSelRange(int begin, int end) override;
  bool IsToolpathPrimaryList() override;
  int OpenMillToolpath(const std::string& path, int& errorId) override;
  void CheckDeepDive(bool quiet) override;

  bool GetToolpathGState(int line, TToolpathGState& gs) override;
  int GetToolpathFeedAt(int line) override;
  int GetToolpathCmdFeed(const TToolpathCmd& cmd) override;
  void MakeSpindleCmd(int spindleM, int speed, int16_t entry[3]) override;

  double GetToolpathLenMm() override;
  int GetToolpathLineFirstCmd(int line) override;
  bool GetToolpathLineMove(int line, int32_t& motion, int32_t& z) override;
};
