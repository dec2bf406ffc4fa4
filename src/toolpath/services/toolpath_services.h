#pragma once
// The toolpath as the layer table, the document and the work loop ask for it: the one toolpath
// gToolpath, read by the G-code reader, with the deep-dive check of its relief passes.

#include "document/seams/toolpath_services.h"

class TToolpathServices final : public IToolpathServices {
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

  bool GetToolpathGState(int index, TToolpathGState& gs) override;
  int GetToolpathFeedAt(int index) override;
  int GetToolpathCmdFeed(const TToolpathCmd& cmd) override;
  void MakeSpindleCmd(int spindleM, int speed, int16_t entry[3]) override;

  double GetToolpathLenMm() override;
  int GetToolpathLineFirstCmd(int line) override;
  bool GetToolpathLineMove(int line, int32_t& motion, int32_t& z) override;

  void CheckDeepDive(bool quiet) override;
};
