/*
 * Collects the file's text in a string that the caller owns. The order in which a section walk
 * calls the methods is the order of the keys in that string, and the file itself is opened and
 * saved elsewhere.
 */
#pragma once
// The walker that writes the keys of the configuration file as text, one "key = value" line
// each, ended by "\n". Numbers are written in the C locale whatever the process's locale.

#include <string>

#include "common/config/config_sections.h"

// Fields and options arrive by non-const reference because the reader shares the interface; the
// methods here assign to none of them.
class TCfgWriter final : public ICfgKeys {
 public:
  // The string is neither copied nor cleared: text is added behind what it already holds, so
  // several sections can follow one another through one writer.
  explicit TCfgWriter(std::string& out) : Out(out) {}

  void Int(const char* key, int& field, int min, int max, TCfgTol tol) override;
  void Int16(const char* key, int16_t& field, int min, int max, TCfgTol tol) override;
  void Unsigned(const char* key, int& field, int min, int max, TCfgTol tol) override;
  void Bool(const char* key, int& field, TCfgTol tol) override;
  void IntCapped(const char* key, int& field, int min, int max, int cap, TCfgTol tol) override;
  void IntReadHex(const char* key, int& field, int min, int max, TCfgTol tol) override;
  void Hex8(const char* key, unsigned& field, int min, int max, TCfgTol tol) override;
  void DividerWord(const char* key, int& field) override;
  void RealInt(const char* key, int& field, double min, double max, TCfgTol tol) override;
  void Real(const char* key, double& field, int decimals, double min, double max,
            TCfgTol tol) override;
  void StepMm(const char* key, int& field) override;
  void AxisGroup(const char* pattern, std::array<int*, 3> fields, int min, int max) override;
  void WrittenOnly(const char* key, int& field) override;
  void Version(const char* key) override;
  void Port(const char* key, int& field) override;
  void Text(const char* key, std::string& field, size_t maxLen, TCfgTol tol) override;
  void AxisOrder(const char* key, std::array<int, 3>& field) override;
  void Fopt(const char* key, TOptions& o) override;
  void InvModels(TOptions& o) override;
  void CurInvModel(const char* key, TOptions& o) override;
  void ZCtl(TOptions& o) override;
  void MDrive(TOptions& o) override;
  void ShowInfo(const char* key, TOptions& o) override;
  void GNoiseMask(const char* key, TOptions& o) override;

 private:
  void Line(const std::string& key, const std::string& value);
  void Decimal(const char* key, int value);

  // Must outlive the writer, which holds just this reference.
  std::string& Out;
};
