/*
 * Turns numeric protocol codes into text for the log. Each table is indexed by the code itself, or
 * by the code moved to start at zero, and the getters pass it to Lookup, which handles any index
 * outside the table. Controller error words take another path: GetOeNameIndex folds their split
 * range into table positions, and GetOeName reads the table with that result directly. The tables
 * are constant and the returned pointers refer to string literals, so callers neither free them
 * nor depend on call order.
 */
#include "link/wire/mx_names.h"

#include <array>
#include <cstddef>

#include "link/wire/mx_codes.h"

namespace {

constexpr const char* kUnknown = "UNKNOWN";

// N comes from the table's own type, so the bound follows when a table grows. The negative test
// must come before the cast, since -1 as size_t would become a huge number.
template <size_t N>
const char* Lookup(const std::array<const char*, N>& names, int index, const char* outside) {
  if (index < 0 || static_cast<size_t>(index) >= N) return outside;
  return names[static_cast<size_t>(index)];
}

// Indexed by code - 0x80; 0x8B and 0x8D are no commands.
constexpr std::array<const char*, 15> kPcCmdNames = {
    kUnknown, "GET",      "STOP",    "RESET", "VIEW",     "START",   "INFO", "WRSETUP",
    "RDSETUP", "TEST",    "EXINFO",  kUnknown, "UPDDINFO", kUnknown, "EXT"};

// Position is the code, so a name inserted in the middle would shift each later one.
constexpr std::array<const char*, 8> kHubStateNames = {
    kUnknown, "BUSY", "SETUP", "WAIT", "WORK", "ERROR", "READY", "DISABLE"};

constexpr std::array<const char*, 15> kMCmdNames = {
    kUnknown,        "MCMD_INFO",  "MCMD_RDSETUP", "MCMD_WRSETUP", "MCMD_TOUCH",
    "MCMD_ENGRAVE",  "MCMD_SURF",  "MCMD_VECTOR",  "MCMD_MOVEPOS", "MCMD_TEST",
    "MCMD_MGCHECK",  "MCMD_DINFO", "MCMD_RKBD",    "MCMD_ICONT",   "MCMD_SWTOOL"};

// Code 8 was never given a meaning.
constexpr std::array<const char*, 16> kExitNames = {
    "UNKNOWN",  "DONE",        "SHUTDOWN",     "STOP",        "ERROR",   "RSERR",
    "RSNOACCESS", "SETDIF",    kUnknown,       "CANTWRSETUP", "MXRESET", "VERDIF",
    "BOARDDIF", "MGTESTDISABLE", "STARTCOORDSDIF", "???"};

// The size leaves three places ahead of code 0 for unknown, USERBREAK and END. Code 11 therefore
// sits at index 14, where "RSV11" stands. With too few names the last places would hold null
// pointers, so a higher OE_LAST_CODE needs new names here.
constexpr std::array<const char*, OE_LAST_CODE + 4> kOeNames = {
    kUnknown,          "USERBREAK",      "END",           "OK",
    "ENDSW",           "WRITEMEM",       "RSENSOR",       "TSENSOR",
    "MG_UP",           "MG_ALOW",        "OUTOFSURFACE",  "TCH_R_TOO_LOW",
    "TCH_R_TIP_CLOSE", "TCH_Z_LIM",      "RSV11",         "TCH_NOTOUCH",
    "RSV13",           "RSV14",          "TCH_R_UNSTABLE", "CFM_WARN",
    "WRONGVER",        "MG_NOIMP",       "ENDSW_FAIL",    "SEC_BIT",
    "WATCHDOG",        "WRONGUNITID",    "TB6600",        "TEMP_SENSOR",
    "RSV25",           "R_DIVERGENCE",   "LASER_RCHECK",  "LASER_MGON",
    "SPINDLE_ALIM",    "MSP_THERMO",     "MSP_OCD",       "MSP_UVLO",
    "MSP_UVLO_ADC",    "MSP_SPICMD",     "MSP_WRREG",     "MSP_NOINIT",
    "MSP_UNKNOWN",     "RVERR",          "SPINDLE",       "LASERDIST",
    "LASERDIST_UNDEF", "SWTOOL",         "LDBASE",        "LDWAITTCH",
    "LDZEND",          "LDZMOVE"};

// Mode 0 is a real mode, so this table has no unknown entry at its start.
constexpr std::array<const char*, 3> kWorkModeNames = {"MD_ENGRAVE", "MD_SURF", "MD_MILL"};

constexpr std::array<const char*, 5> kMInfNames = {"MINF_RDWPZPOS", "MINF_RDPOS", "MINF_SETWPZ",
                                                   "MINF_WRWPZ", "MINF_WRWPZPOS"};

constexpr std::array<const char*, 14> kNextActionNames = {
    kUnknown,        "MPOSSTART",       "MILLMSGCONTINUE", "REPEATPASS",  "MILLSCANSTART",
    "MILLSTART",     "MILLSTART_SEL",   "MILLSTARTPOINT",  "MILLCONTOUR", "ENGR",
    "TOUCH",         "PRESCAN_UP",      "REPEAT_STARTFRM", "SWTOOLCORR"};

constexpr std::array<const char*, 6> kMgModeNames = {"FA",   "NOPULSE", "IMP",
                                                     "DATA", "RI_CNT",  "MI_CNT"};

}  // namespace

// A code below 0x80 gives a negative index and so the unknown name; 0x84 gives index 4, "VIEW".
const char* GetPcCmdName(int code) { return Lookup(kPcCmdNames, code - 0x80, kUnknown); }

const char* GetHubStateName(int state) { return Lookup(kHubStateNames, state, kUnknown); }

const char* GetMCmdName(int mcmd) { return Lookup(kMCmdNames, mcmd, kUnknown); }

const char* GetExitCodeName(int code) { return Lookup(kExitNames, code, kUnknown); }

int GetOeNameIndex(int code) {
  // Code 3 goes to index 6, "RSENSOR". The two special codes lie above this range and are tested
  // separately.
  if (code >= OE_OK && code <= OE_LAST_CODE) return code + 3;
  if (code == OE_END) return 2;
  if (code == OE_USERBREAK) return 1;
  return 0;
}

// Needs no bounds check, because GetOeNameIndex returns only positions inside the table, 0 for a
// code it does not know.
const char* GetOeName(int code) { return kOeNames[static_cast<size_t>(GetOeNameIndex(code))]; }

const char* GetWorkModeName(int mode) { return Lookup(kWorkModeNames, mode, kUnknown); }

const char* GetMInfName(int request) { return Lookup(kMInfNames, request, "ERROR"); }

const char* GetNextActionName(int action) { return Lookup(kNextActionNames, action, kUnknown); }

const char* GetMgModeName(int mode) { return Lookup(kMgModeNames, mode, kUnknown); }
