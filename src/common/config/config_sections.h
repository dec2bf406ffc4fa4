#pragma once
// The keys of the configuration file, section by section. Each section is a walk over the rows
// of the option table that name it, in write order; the reader and the writer of the file are
// two walkers. The key's form in the file (how it is written) and its read rule (range,
// tolerance) stand together in one row, so the two sides cannot drift apart.

#include <array>
#include <cstdint>
#include <string>

class TOptions;

// Sections by mask bit.
enum : unsigned {
  CFG_NOT_IN_FILE = 0,
  CFG_COMMON = 0x0001,
  CFG_MACHINE_DRIVES = 0x0002,
  CFG_MACHINE_PARAM = 0x0004,
  CFG_IMPACT = 0x0008,
  CFG_LASER = 0x0010,
  CFG_MILL = 0x0020,
  CFG_SURF_SCAN_3D = 0x0040,
  CFG_MILL_SCAN = 0x0080,
  CFG_DXF_IMPORT = 0x0100,
  CFG_DATA_ACQUISITION = 0x0200,
  CFG_ZCTL = 0x0400,
  CFG_VORBLEN_PARAM = 0x0800,
  CFG_MAGNET_TEST = 0x1000,
  CFG_WARNING = 0x2000,
  CFG_SEC_OPT_LOAD_SAVE = 0x4000,
  CFG_ALL_SECTIONS = 0x7FFF,
};
constexpr int CFG_N_SECTIONS = 15;
extern const std::array<unsigned, CFG_N_SECTIONS> CfgWriteOrder;
extern const std::array<unsigned, CFG_N_SECTIONS> CfgReadOrder;
// The section's name as its comment line shows it ("Common", "MachineDrives", ...).
const char* CfgSectionName(unsigned section);

// What a missing or bad key costs.
enum class TCfgTol {
  Strict,   // an error, except that a read with a section mask tolerates a missing key
  Lenient,  // the default stays and the key counts as fixed
  Quiet,    // the default stays; nothing is counted or reported
};

// Longest texts the file's text keys keep; the rest is cut.
constexpr size_t DATA_ACQ_PREFIX_MAX = 38;
constexpr size_t GNOISE_MASK_MAX = 259;

// One walker over the keys. Forms: "%d" unless a method says otherwise. Reading: ints in
// [min, max]; "real" reads take a decimal number, check it and truncate it toward zero.
class ICfgKeys {
 public:
  virtual ~ICfgKeys() = default;

  virtual void Int(const char* key, int& field, int min, int max, TCfgTol tol) = 0;
  virtual void Int16(const char* key, int16_t& field, int min, int max, TCfgTol tol) = 0;
  // Written "%u".
  virtual void Unsigned(const char* key, int& field, int min, int max, TCfgTol tol) = 0;
  virtual void Bool(const char* key, int& field, TCfgTol tol) = 0;
  // Read as an int in [min, max], then lowered to cap.
  virtual void IntCapped(const char* key, int& field, int min, int max, int cap, TCfgTol tol) = 0;
  // Written "%d", read as hexadecimal.
  virtual void IntReadHex(const char* key, int& field, int min, int max, TCfgTol tol) = 0;
  // Written "0x%08X", read as hexadecimal.
  virtual void Hex8(const char* key, unsigned& field, int min, int max, TCfgTol tol) = 0;
  // A divider word: written "0x%04X", read as hexadecimal 0..0xFFFF with every 4-bit code at
  // most 4.
  virtual void DividerWord(const char* key, int& field) = 0;
  // Written "%d", read as a real number in [min, max] truncated toward zero.
  virtual void RealInt(const char* key, int& field, double min, double max, TCfgTol tol) = 0;
  virtual void Real(const char* key, double& field, int decimals, double min, double max,
                    TCfgTol tol) = 0;
  // A motor step length: written in millimetres with five decimals, read as 0.001..0.5 mm
  // and rounded to whole 1/16000 mm.
  virtual void StepMm(const char* key, int& field) = 0;
  // Three keys from a pattern with "%c" for the axis letter. The reader stops at the first axis
  // that is not read.
  virtual void AxisGroup(const char* pattern, std::array<int*, 3> fields, int min, int max) = 0;
  // Written, not read: reading the section sets the field to 0.
  virtual void WrittenOnly(const char* key, int& field) = 0;
  virtual void Version(const char* key) = 0;
  virtual void Port(const char* key, int& field) = 0;
  virtual void Text(const char* key, std::string& field, size_t maxLen, TCfgTol tol) = 0;
  virtual void AxisOrder(const char* key, std::array<int, 3>& field) = 0;
  virtual void Fopt(const char* key, TOptions& o) = 0;
  virtual void InvModels(TOptions& o) = 0;
  // 0..49, then at most the last model in the list.
  virtual void CurInvModel(const char* key, TOptions& o) = 0;
  virtual void ZCtl(TOptions& o) = 0;
  virtual void MDrive(TOptions& o) = 0;
  virtual void ShowInfo(const char* key, TOptions& o) = 0;
  // StrGNoiseExtMask: a missing key gives the empty text; an empty text turns
  // IsGNoiseExtMask off.
  virtual void GNoiseMask(const char* key, TOptions& o) = 0;
};

// Walks the keys of one section (a single mask bit) in write order; CFG_NOT_IN_FILE has none.
void VisitCfgSection(unsigned section, ICfgKeys& keys, TOptions& o);
