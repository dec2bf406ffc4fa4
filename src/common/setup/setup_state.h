#pragma once
// The controller's 560-byte setup block and the two records it embeds: the level-control
// record and the spindle-inverter record. The in-memory structs are for the program's own use;
// the wire and file form is produced field by field by SerializeSetupState and friends.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/options/option_list.h"

class TOptions;

// Level (Z) control by sensor: 35 words, the first 27 named; the last 8 are carried unchanged.
constexpr int ZCTL_N_PARAMS = 35;
constexpr int ZCTL_N_NAMED = 27;
// clang-format off
enum TZCtlIndex : int {
  ZC_R_LIM, ZC_R_PROP, ZC_R_SUM, ZC_R_DELTA, ZC_T_REQ, ZC_N_FILTER, ZC_N_ZCTL, ZC_N_CTL,
  ZC_R_OUTSURF, ZC_N_OUTSURF, ZC_R_OUT, ZC_N_OUT, ZC_R_TOUCH, ZC_T_REQFAST, ZC_RSENSOR_ID,
  ZC_T0, ZC_KT, ZC_A_MAX, ZC_TEST_MP, ZC_Z_MOVE, ZC_TD_L, ZC_TH_MIN, ZC_TH_MAX, ZC_TD,
  ZC_TEST_DAT, ZC_DTH_AMIN, ZC_DTH_AMAX
};
// clang-format on
// Field 13 (ZC_T_REQFAST) is packed: sensor kind in its low byte, this bit when fields 0..12
// differ from that kind's preset. Field 16 (ZC_KT) is the maximum magnet amplitude;
// field 18 (ZC_TEST_MP) bounds ZFinishUpMkm and the Z depth limit.
constexpr int ZCTL_KIND_FIELD = 13;
constexpr int ZCTL_AMP_MAX_FIELD = 16;
constexpr int ZCTL_Z_LIMIT_FIELD = 18;
constexpr int ZCTL_MODIFIED_BIT = 0x100;
constexpr int ZCTL_KIND_T1 = 17, ZCTL_KIND_T2 = 18, ZCTL_KIND_LD = 19;

extern const char* const ZCtlParamNames[ZCTL_N_NAMED];

struct TZCtlParams {
  std::array<int32_t, ZCTL_N_PARAMS> Val{};
  bool operator==(const TZCtlParams&) const = default;
};

void SetDefaultZCtlParams(TZCtlParams& p, int sensorKind);
void SetZCtlDefaultsByKind(TZCtlParams& p, int sensorKind, int pwr);
// -1 when valid, else the index of the first field out of range (21/25 for a bad pair, 13 for a bad kind).
int CheckZCtlParams(const TZCtlParams& p);

// Spindle frequency inverter, 116 bytes: an 8-byte name, then 54 words numbered 4..57 by byte offset / 2.
constexpr int INV_FIRST_WORD = 4;
constexpr int INV_LAST_WORD = 57;
constexpr int INV_N_WORDS = INV_LAST_WORD - INV_FIRST_WORD + 1;
constexpr size_t INV_MODEL_SIZE = 116;
constexpr uint16_t INV_NO_REGISTER = 0xFFFF;

struct TInvModel {
  std::array<char, 8> Name{};  // at most 7 characters and a terminating zero
  std::array<uint16_t, INV_N_WORDS> Data{};

  uint16_t& Word(int n) { return Data[static_cast<size_t>(n - INV_FIRST_WORD)]; }
  uint16_t Word(int n) const { return Data[static_cast<size_t>(n - INV_FIRST_WORD)]; }
  std::string NameStr() const;        // the name up to its first zero
  void SetName(const std::string& s);  // cut to 7 characters, zero-padded
  bool HasName() const { return Name[0] != 0; }

  void SetDefaults();
  bool IsValid() const;
  bool operator==(const TInvModel&) const = default;
};

// Words an item of the inverter editor covers at word n: 1 for 4..23, 4 at 24 and 28,
// 2 at 32, 34, 36 and 38, 18 at 40, 0 elsewhere.
int GetInvDataFieldSize(int word);

// Flags word bits of the setup block.
// clang-format off
enum : uint32_t {
  M_RUS = 1u << 0, M_INCHES = 1u << 1, M_ZCTL = 1u << 2, M_ENDSW = 1u << 3,
  M_ENABLE_XYZ = 1u << 4, M_MGCHECK = 1u << 5, M_FAST = 1u << 6, M_ZFAST = 1u << 7,
  M_SURF = 1u << 8, M_MILL = 1u << 9, M_DIR_X = 1u << 10, M_DIR_Y = 1u << 11,
  M_DIR_Z = 1u << 12, M_SPINDLESTOP_PAUSE = 1u << 13, M_LASER = 1u << 14,
  M_LASERPULSE_LONG = 1u << 15, M_LASER_RCHECK = 1u << 16, M_LASER_PUMPSENSOR = 1u << 17,
  M_MOTOR_A = 1u << 18, M_LASERSCAN = 1u << 19, M_SPND_CTL = 1u << 20,
  M_LDLEVEL_LASER = 1u << 21, M_LDLEVEL_IMPACT = 1u << 22
};
// clang-format on
constexpr int SETUP_N_FLAG_NAMES = 23;
extern const char* const SetupFlagNames[SETUP_N_FLAG_NAMES];

constexpr size_t SETUP_STATE_SIZE = 560;

// The block's own fields, at the offsets in the comments, and the options it carries, each an
// int32_t at the offset option_list.h gives it.
struct TSetupState {
  int32_t Header = 0;       // 0: sent as 0; the machine id when read
  uint32_t Flags = 0;       // 4
  TZCtlParams ZCtl;         // 16, 140 bytes
  int32_t Reserved208 = 0;                     // 208
  std::array<uint16_t, 3> Reserved352{};       // 352..357, sent as 0
  uint16_t MgAmp = 0;                          // 358: GetDefaultAmpByPwr(Pwr)
  std::array<uint16_t, 4> Reserved360{};       // 360..367, sent as 0
  std::array<uint8_t, 8> MDrive{};             // 404: pairs X, Y, Z, A of MSP_TVAL_HOLD, MSP_OCD_TH
  TInvModel InvModel;                          // 444, 116 bytes

#define VORBLEN_SETUP_BLOCK_FIELD(name, ...) int32_t name = 0;
#define VORBLEN_NOT_IN_SETUP_BLOCK(...)
  VORBLEN_OPTIONS(VORBLEN_NOT_IN_SETUP_BLOCK, VORBLEN_SETUP_BLOCK_FIELD, VORBLEN_NOT_IN_SETUP_BLOCK)
#undef VORBLEN_SETUP_BLOCK_FIELD
#undef VORBLEN_NOT_IN_SETUP_BLOCK

  bool operator==(const TSetupState&) const = default;
};

using TSetupBytes = std::array<uint8_t, SETUP_STATE_SIZE>;
TSetupBytes SerializeSetupState(const TSetupState& s);
TSetupState DeserializeSetupState(const TSetupBytes& b);
// The 116-byte wire form of an inverter record, as embedded in the setup block.
void SerializeInvModel(const TInvModel& m, uint8_t* out);
TInvModel DeserializeInvModel(const uint8_t* in);

int GetDefaultAmpByPwr(int pwr);
bool CheckSetupState(const TSetupState& s);
// The parameter block the controller returns while it runs vector and milling work.
bool CheckWorkParamBlock(const uint8_t block[12], bool fullCheck, bool milling, bool laser,
                         int maxMarkFreq);

// Fills a setup block from the machine part of an options record (the worker's setup block).
void LoadSetupFromOptions(TSetupState& s, const TOptions& o);
// The reverse mapping of every field the block carries: values, flag bits to booleans, the
// header to SetupHeader and the level-control record; the inverter record is left alone.
void CopySetupFieldsToOptions(const TSetupState& s, TOptions& o);
