#pragma once
// Every setting of one machine configuration. Field names are the configuration keys; each
// option, with its key, range, default and unit, is described once in option_list.h.
// Units: lengths without a unit suffix are in 1/16000 mm; Mkm micrometres, Ms milliseconds,
// Mks microseconds, Mm millimetres. Booleans are ints holding 0 or 1.
// A packed divider word holds a 4-bit step-divider code per axis: X bits 0..3, Y 4..7,
// Z 8..11, A 12..15; valid codes are 0..4 and 15.

#include <array>
#include <cstdint>
#include <string>

#include "common/setup/setup_state.h"
#include "common/options/magnet_test_options.h"
#include "common/options/option_list.h"
#include "common/options/scan_options.h"
#include "common/options/mill_model_options.h"

enum : int { MD_ENGRAVE = 0, MD_SURF = 1, MD_MILL = 2 };

constexpr int MAX_INV_MODELS = 50;
constexpr int MAX_FOPT = 32;
constexpr int N_WARNINGS = 22;

// One spindle-inverter model of the options' list; in use when its name is not empty.
struct TInvModelEntry {
  std::string Name;       // at most 7 characters
  std::string Manuf;
  std::string ManualSet;  // commands the user sets by hand on the inverter; never parsed
  std::string Data;       // the comma-separated parameter text

  bool IsUsed() const { return !Name.empty(); }
  bool operator==(const TInvModelEntry&) const = default;
};

class TOptions {
 public:
  TOptions();
  TOptions(const TOptions&) = default;
  TOptions& operator=(const TOptions&) = default;
  bool operator==(const TOptions&) const = default;

  // Every option of option_list.h; the setup block's ints are ints here too.
#define VORBLEN_OPTION_FIELD(type, name, ...) type name{};
#define VORBLEN_SETUP_OPTION_FIELD(name, ...) int name{};
#define VORBLEN_NO_OPTION_FIELD(...)
  VORBLEN_OPTIONS(VORBLEN_OPTION_FIELD, VORBLEN_SETUP_OPTION_FIELD, VORBLEN_NO_OPTION_FIELD)
#undef VORBLEN_OPTION_FIELD
#undef VORBLEN_SETUP_OPTION_FIELD
#undef VORBLEN_NO_OPTION_FIELD

  // The options of their own shape (the list's OWN rows) and what belongs to them.
  TZCtlParams ZCtl;
  std::array<uint8_t, 8> MDrive{};  // pairs X, Y, Z, A of MSP_TVAL_HOLD, MSP_OCD_TH; A repeats Y
  int NInvModel = 0, CurInvModel = 0;
  std::array<TInvModelEntry, MAX_INV_MODELS> InvModels;
  TInvModel InvModel;  // the binary form of the model in use
  TSurfScanOpt ScanOpt;
  TMgTestOpt MgTestOpt;
  TMillMdlOpt MillMdlOpt;
  int FoptCount = 0, FoptThreshold = 0, FoptRefLow = 0, FoptRefHigh = 0;
  std::array<int, MAX_FOPT> Fopt{};  // impact frequencies in 0.1 Hz, descending
  std::array<int, 5> IsShowInfo{};
  std::array<int, 3> MillDriveMap{};

  // ---- Operations ----
  void SetBoardDefaults(int boardIC, int driveIC);
  void SetDefaults(int boardIC, int driveIC);
  void SetDefaultFopt();
  void CheckAllWarnings(bool sensorWarningsOff);
  // Assigns the machine part alone: the options the setup block carries, the board, drive and
  // milling preset, the machine id, the level-control and motor-drive records and the inverters.
  void CopyMachinePart(const TOptions& src);
  // The machine part (as CopyMachinePart takes it) equals another record's.
  bool SameMachinePart(const TOptions& other) const;
  void CopyDxfImport(const TOptions& src);
  int FindDriveTypeDefaults() const;
  int GetMaxSpeed() const;
  bool IsLdLevelActive() const;
  bool SelectZCtlPreset();
  // Takes a block read from the controller into the record.
  void FromSetupState(const TSetupState& s);
};

// The options in force and the copy the options dialogs edit. A machine command works from its
// own copy of XOptions; it writes back only SetupHeader, the machine id it reads, under the
// worker's lock, which whoever assigns or copies the whole record while a command runs holds.
extern TOptions XOptions;
extern TOptions XOptionsEdit;

// 1968-byte image of the controller's parameter memory from which board defaults are taken.
constexpr size_t MX_PARAM_IMAGE_SIZE = 1968;
constexpr size_t MX_IMAGE_SETUP_OFFSET = 1280;
constexpr size_t MX_IMAGE_DEVICE_OFFSET = 1844;
constexpr size_t MX_IMAGE_DEVICE_BYTES = 83;
struct TMxParamImage {
  std::array<uint8_t, MX_PARAM_IMAGE_SIZE> Bytes{};
  TSetupState Setup() const;  // the setup block at byte 1280
};
void SetDefaultMxImage(TMxParamImage& img, int limits, int boardIC, int driveIC);
