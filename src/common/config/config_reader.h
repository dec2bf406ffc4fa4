#pragma once
// The walker that reads the keys of the configuration file from a stream into the record,
// accounting each key in gCfgReadErr.

#include <cstdio>
#include <string>

#include "common/config/config_sections.h"

// The text a key-value file gives the key reader at most; a file that holds more (no
// configuration comes near it) is read up to its last whole line within this size.
constexpr size_t CFG_TEXT_MAX = 1 << 20;

enum class TCfgLoad { NotOpened, Loaded, ReadError };
// Reads a key-value file once into memory as the key reader will see it: a line longer than
// the reader keeps is cut to that length, and no more than CFG_TEXT_MAX is taken, so that a
// huge or binary file costs little and every key lookup stays fast. Only regular files open.
// A cut is logged under the reader's name ("ReadCfgFile()").
TCfgLoad LoadCfgText(const std::string& path, std::string& text, const char* reader);

// Cuts a text read for the key to at most maxLen bytes, never inside a UTF-8 character, and
// logs the cut under the reader's name ("ReadCfgFile()"). Nothing happens to a text that fits.
void CutCfgText(std::string& text, size_t maxLen, const std::string& key, const char* reader);

class TCfgReader final : public ICfgKeys {
 public:
  // masked: the read was given a section mask, so strict keys may be missing.
  TCfgReader(std::FILE* f, bool masked) : F(f), Masked(masked) {}

  // The ZCtl or MDrive key was found but bad; the record then needs its defaults back.
  bool IsZCtlBad() const { return ZCtlBad; }
  bool IsMDriveBad() const { return MDriveBad; }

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
  void Account(TCfgTol tol, int result, const std::string& name) const;
  int FindText(const char* key, std::string& value);
  int GetInt(const char* key, int& value, bool hex, int min, int max);
  int GetDouble(const char* key, double& value, double min, double max);

  std::FILE* F;
  bool Masked;
  int LineCount = 0;
  bool ZCtlBad = false;
  bool MDriveBad = false;
};
