/*
 * Composes the text shown when a machine command fails. FormatWorkError chooses by exit code:
 * EXIT_ERROR goes to ControllerError, which combines the error word's message with what the detail
 * word adds, while the other codes load a fixed string or format one number. The texts come from
 * the string table by id, and several are used as format strings, so their placeholders must match
 * the arguments passed here. A result with Shown false has no text.
 */
#include "link/wire/work_error_text.h"

#include <array>

#include "common/ports/port_name.h"
#include "common/texts/append_format.h"
#include "common/texts/string_table.h"
#include "link/wire/mx_codes.h"
#include "link/wire/oe_detail_text.h"
#include "link/wire/oe_messages.h"

namespace {

constexpr int kErrorNumber = 809;  // "Machine error number %d%s\n%s"
constexpr int kCaption = 984;      // "Error (machine num. %s)"
constexpr int kAxisNotDefined = 1085;
constexpr int kEndSwitchUnknown = 386;
constexpr int kEndSwitchFirst = 387;  // "X0" .. "Z1" for details 1..6
constexpr int kSensorUnknown = 371;
constexpr int kSensorFirst = 372;  // faults 1..9
constexpr int kModbusLink = 1064;
constexpr int kModbusUnknown = 1083;
constexpr int kInverterFault = 1071;
// Inverter details 30..41.
constexpr std::array<int, 12> kModbusTexts = {1072, 1073, 1074, 1075, 1077, 1078,
                                              1080, 1081, 1082, 1108, 1109, 1083};
// Laser distance sensor details 50..53: unknown, time-out, packet size, initialization.
constexpr std::array<int, 4> kLaserDistTexts = {878, 344, 345, 346};

// Messages of the exit codes that need no error word.
struct TExitMessage {
  int ExitCode;
  int TextId;
};
constexpr TExitMessage kExitMessages[] = {{EXIT_RSERR, 885},
                                          {EXIT_RSNOACCESS, 869},
                                          {EXIT_MXRESET, 934},
                                          {EXIT_MGTESTDISABLE, 207},
                                          {EXIT_STARTCOORDSDIF, 941}};

constexpr int kVersionsDiffer = 169;
constexpr int kProgramVersionMismatch = 353;

// The range test relies on the codes from OE_MSP_THERMO to OE_MSP_UNKNOWN being consecutive.
bool IsAxisError(int c) { return c == OE_TB6600 || (c >= OE_MSP_THERMO && c <= OE_MSP_UNKNOWN); }

// The axis of an axis error: the lowest set bit of the detail's low four bits.
std::string AxisName(int d) {
  // A detail of 6 has the bits of Y and Z set and gives "Y"; with none of the four bits set the
  // "not defined" text is returned.
  static constexpr const char* kAxes[] = {"X", "Y", "Z", "A"};
  for (int bit = 0; bit < 4; ++bit)
    if (d & (1 << bit)) return kAxes[bit];
  return LoadStr(kAxisNotDefined);
}

std::string ReplaceAxis(const std::string& text, const std::string& axis) {
  std::string out = text;
  // Replaces only the first placeholder and does so by plain search, so a message without one
  // passes through unchanged.
  const size_t at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, axis);
  return out;
}

// The inverter's own words for its fault; empty for none.
std::string InverterText(int w) {
  // The tests run upward and each relies on the one before: at the table access w is 30 to 41, so
  // the index is 0 to 11. Fault 32 takes entry 2, string 1074.
  if (w <= 0) return {};
  if (w <= 29) return LoadStr(kModbusLink);
  if (w <= 41) return LoadStr(kModbusTexts[static_cast<size_t>(w - 30)]);
  if (w <= 99) return LoadStr(kModbusUnknown);
  return LoadStr(kInverterFault);
}

std::string ErrorNumberText(int c, const std::string& suffix, const std::string& text) {
  std::string out;
  // The loaded string is the format, so a translation must keep %d, %s, %s in this order.
  AppendF(out, LoadStr(kErrorNumber).c_str(), c, suffix.c_str(), text.c_str());
  return out;
}

TWorkErrorText ControllerError(int code, int detail) {
  TWorkErrorText r;
  r.Shown = true;
  // A code outside the table is treated as 0, and the number printed is then 0 as well.
  const int c = code >= OE_LAST_CODE + 1 || code < 0 ? 0 : code;
  std::string t = LoadStr(GetOeMessageId(c));
  std::string x;
  // Only the axis and sensor errors use these low four bits; the other branches take the whole
  // detail word.
  const int d = detail & 0xF;
  if (IsAxisError(c)) {
    const std::string axis = AxisName(d);
    t = ReplaceAxis(t, axis);
    // Since AxisName takes the lowest bit, "A" means that the bits of X, Y and Z are clear. The
    // message moves into the suffix place here, behind the number, and the last part stays empty.
    if (c == OE_MSP_WRREG && axis == "A") {
      r.DriveA = true;
      r.Text = ErrorNumberText(c, ". " + t, "");
      return r;
    }
  } else if (c == OE_ENDSW) {
    // Detail 3 gives string 387 + 2 = 389; a value outside 1 to 6 gives the unknown text.
    const int id = detail >= 1 && detail <= 6 ? kEndSwitchFirst + detail - 1 : kEndSwitchUnknown;
    t += " " + LoadStr(id);
  } else if (c == OE_RSENSOR || c == OE_TSENSOR) {
    // Fault 4 gives string 372 + 3 = 375. For 0 and for 10 to 15 the text is the unknown one and
    // the suffix "/00".
    const int id = d >= 1 && d <= 9 ? kSensorFirst + d - 1 : kSensorUnknown;
    t += " (" + LoadStr(id) + ")";
    FormatSubCode(x, d);
  } else if (c == OE_SPINDLE_ALIM) {
    AppendF(x, ", A = %d", detail);
  } else if (c == OE_RVERR) {
    AppendF(x, "/%02d", detail);
  } else if (c == OE_SPINDLE) {
    AppendF(x, "/%03d", detail);
    // The suffix shows the number even when there is no inverter text, as for detail 0.
    const std::string inverter = InverterText(detail);
    if (!inverter.empty()) t += "\n" + inverter;
  } else if (c == OE_LASERDIST) {
    AppendF(x, "/%02d", detail);
    // Details outside 50 to 53 take the text of 50, while the suffix still shows the real number;
    // 52 gives entry 2, string 345.
    const int w = detail >= 50 && detail <= 53 ? detail : 50;
    t += ", " + LoadStr(kLaserDistTexts[static_cast<size_t>(w - 50)]);
  }
  r.Text = ErrorNumberText(c, x, t);
  return r;
}

}  // namespace

int VersionMismatchTextId(bool newerFirmware) {
  return newerFirmware ? kProgramVersionMismatch : kVersionsDiffer;
}

TWorkErrorText FormatWorkError(int exitCode, int hubErr, int detail, int setupDiffOffset,
                               bool newerFirmware) {
  // hubErr and detail matter only for this exit code; the other branches ignore them.
  if (exitCode == EXIT_ERROR) return ControllerError(hubErr, detail);
  TWorkErrorText r;
  if (exitCode == EXIT_VERDIF) {
    r.Shown = true;
    r.Text = LoadStr(VersionMismatchTextId(newerFirmware));
    return r;
  }
  if (exitCode == EXIT_CANTWRSETUP) {
    r.Shown = true;
    AppendF(r.Text, LoadStr(930).c_str(), setupDiffOffset);
    return r;
  }
  // A code missing from the table leaves r at its defaults, so nothing is shown.
  for (const TExitMessage& m : kExitMessages) {
    if (m.ExitCode != exitCode) continue;
    r.Shown = true;
    r.Text = LoadStr(m.TextId);
  }
  return r;
}

std::string FormatWorkErrorCaption(int port) {
  std::string out;
  AppendF(out, LoadStr(kCaption).c_str(), GetPortName(port).c_str());
  return out;
}
