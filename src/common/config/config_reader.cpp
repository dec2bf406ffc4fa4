/*
 * Turns a key-value stream into fields of the options record, with one method for each form a key
 * can take. A typical method looks its key up in F, converts it into a local variable, passes the
 * result through Account into gCfgReadErr and stores the value just on KR_FOUND, so a missing or
 * bad key leaves the default in place. ZCtl and MDrive instead write item by item and raise a flag
 * that tells the caller to restore defaults. LoadCfgText brings a file into memory with long lines
 * and oversized files cut.
 */
#include "common/config/config_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/config/axis_order.h"
#include "common/config/config_read_err.h"
#include "common/config/config_file.h"
#include "common/config/fopt_list.h"
#include "common/config/inv_model_file.h"
#include "common/config/key_reader.h"
#include "common/frame/main_frame.h"
#include "common/log/kept_log_lines.h"
#include "common/options/options_record.h"
#include "common/ports/mx_port_text.h"
#include "common/texts/text_blanks.h"
#include "common/units/units.h"
#include "common/files/regular_file.h"

namespace {

constexpr double STEP_MIN_MM = 0.001;
constexpr double STEP_MAX_MM = 0.5;
constexpr int MAX_INV_MODEL_INDEX = MAX_INV_MODELS - 1;
constexpr int N_SHOW_INFO = 5;
constexpr size_t N_MDRIVE_ITEMS = 6;
constexpr int MDRIVE_HOLD_MAX = 0x7F;
constexpr int MDRIVE_OCD_MAX = 0x1F;

// An integer the way scanf's "%d" (base 10) or "%X" (base 16) reads it: leading blanks, a
// sign, for base 16 an optional "0x", then digits; what follows is ignored. False without a
// digit or when the number does not fit an int.
bool ScanInt(std::string_view s, int base, int& value) {
  size_t i = 0;
  while (i < s.size() && IsCBlank(s[i])) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  // The prefix is skipped just when a hex digit follows it, so "0x1F" gives 31 while a bare "0x"
  // reads as the digit 0 and stops at the x.
  if (base == 16 && i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
    i += 2;
  }
  long long v = 0;
  size_t digits = 0;
  for (; i < s.size(); ++i, ++digits) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int d = 99;
    if (std::isdigit(c)) d = c - '0';
    else if (base == 16 && std::isxdigit(c)) d = std::tolower(c) - 'a' + 10;
    if (d >= base) break;
    v = v * base + d;
    // Checked after each digit, so v stays far below the range of long long however many digits
    // follow.
    if (v > static_cast<long long>(UINT32_MAX)) return false;
  }
  if (digits == 0) return false;
  if (negative) v = -v;
  // "FFFFFFFF" passes the 32-bit limit as 4294967295 and becomes -1 here; in base 10 the same
  // value fails the int check below.
  if (base == 16 && v > INT_MAX) v -= 0x100000000LL;  // a 32-bit word
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

// Empty items are kept: "1,,2" gives "1", "" and "2", and an empty text gives one empty item,
// which ScanInt then refuses. Items after the first maxItems are dropped. The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> SplitAtCommas(std::string_view s, size_t maxItems) {
  std::vector<std::string_view> items;
  while (items.size() < maxItems) {
    const size_t comma = s.find(',');
    items.push_back(s.substr(0, comma));
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return items;
}

}  // namespace

TCfgLoad LoadCfgText(const std::string& path, std::string& text, const char* reader) {
  std::FILE* f = OpenRegularFileStream(path);
  if (!f) return TCfgLoad::NotOpened;
  struct stat st {};
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return TCfgLoad::NotOpened;
  }
  text.clear();
  size_t lineLen = 0;
  bool full = false;
  std::vector<char> buf(65536);
  size_t n = 0;
  while (!full && (n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
    for (size_t i = 0; i < n && !full; ++i) {
      const char c = buf[i];
      if (c == '\n') {
        text += c;
        lineLen = 0;
      } else if (lineLen < CFG_LINE_MAX) {
        text += c;
        ++lineLen;
      }
      full = text.size() >= CFG_TEXT_MAX;
    }
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return TCfgLoad::ReadError;
  if (full) {
    // The size limit may have fallen inside a line, and half a value could still parse as a valid
    // one, so the text goes back to the last line end, or to nothing when there is none.
    const size_t lastLineEnd = text.rfind('\n');
    text.erase(lastLineEnd == std::string::npos ? 0 : lastLineEnd + 1);
    const std::string line = std::string(reader) + ", file='" + path +
                             "' is too large, read up to byte " + std::to_string(text.size()) +
                             "\n";
    LogOrKeep(line, false);
  }
  return TCfgLoad::Loaded;
}

void CutCfgText(std::string& text, size_t maxLen, const std::string& key, const char* reader) {
  if (text.size() <= maxLen) return;
  // text[n] is the first byte to go. While it is a UTF-8 continuation byte, n steps back to the
  // character's lead byte: with maxLen 4, three ASCII letters followed by a two-byte character are
  // cut to 3 bytes.
  size_t n = maxLen;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text.erase(n);
  const std::string line =
      std::string(reader) + ", " + key + " cut to " + std::to_string(n) + " bytes\n";
  LogOrKeep(line, false);
}

// Translates a key's tolerance into the bits of Add. A strict key missing from a masked read
// counts as fixed, not as an error, while a bad value remains an error there. A quiet key is not
// counted, not even as read.
void TCfgReader::Account(TCfgTol tol, int result, const std::string& name) const {
  switch (tol) {
    case TCfgTol::Strict:
      gCfgReadErr.Add(Masked ? CFG_TOL_MISSING : 0, result, name);
      break;
    case TCfgTol::Lenient:
      gCfgReadErr.Add(CFG_TOL_MISSING | CFG_TOL_BAD, result, name);
      break;
    case TCfgTol::Quiet:
      break;
  }
}

int TCfgReader::FindText(const char* key, std::string& value) {
  LineCount = 0;
  return IniFindKey(F, 0, key, value, LineCount);
}

int TCfgReader::GetInt(const char* key, int& value, bool hex, int min, int max) {
  return CfgGetInt(F, key, value, hex, min, max, LineCount);
}

int TCfgReader::GetDouble(const char* key, double& value, double min, double max) {
  return CfgGetDouble(key, value, min, max, LineCount, F);
}

void TCfgReader::Int(const char* key, int& field, int min, int max, TCfgTol tol) {
  int v = 0;
  const int r = GetInt(key, v, false, min, max);
  Account(tol, r, key);
  if (r == KR_FOUND) field = v;
}

void TCfgReader::Int16(const char* key, int16_t& field, int min, int max, TCfgTol tol) {
  // Starts from the field because Int leaves v alone on failure, and the last line then stores the
  // old value back. The bounds are narrowed to int16_t first, so that cast cannot lose bits.
  int v = field;
  Int(key, v, std::max(min, INT16_MIN), std::min(max, INT16_MAX), tol);
  field = static_cast<int16_t>(v);
}

void TCfgReader::Unsigned(const char* key, int& field, int min, int max, TCfgTol tol) {
  Int(key, field, min, max, tol);
}

void TCfgReader::Bool(const char* key, int& field, TCfgTol tol) {
  int v = 0;
  const int r = CfgGetBool(F, key, v, LineCount);
  Account(tol, r, key);
  if (r == KR_FOUND) field = v;
}

void TCfgReader::IntCapped(const char* key, int& field, int min, int max, int cap,
                           TCfgTol tol) {
  int v = 0;
  const int r = GetInt(key, v, false, min, max);
  Account(tol, r, key);
  // A value above cap but within max is lowered and still counts as read, so it brings no warning:
  // with cap 100 and max 500, 300 gives 100.
  if (r == KR_FOUND) field = std::min(v, cap);
}

void TCfgReader::IntReadHex(const char* key, int& field, int min, int max, TCfgTol tol) {
  int v = 0;
  const int r = GetInt(key, v, true, min, max);
  Account(tol, r, key);
  if (r == KR_FOUND) field = v;
}

void TCfgReader::Hex8(const char* key, unsigned& field, int min, int max, TCfgTol tol) {
  int v = 0;
  const int r = GetInt(key, v, true, min, max);
  Account(tol, r, key);
  if (r == KR_FOUND) field = static_cast<unsigned>(v);
}

void TCfgReader::DividerWord(const char* key, int& field) {
  int v = 0;
  int r = GetInt(key, v, true, 0, 0xFFFF);
  if (r == KR_FOUND && !IsValidHStep(v)) r = KR_OUT_OF_RANGE;
  Account(TCfgTol::Strict, r, key);
  if (r == KR_FOUND) field = v;
}

void TCfgReader::RealInt(const char* key, int& field, double min, double max, TCfgTol tol) {
  double v = 0;
  const int r = GetDouble(key, v, min, max);
  Account(tol, r, key);
  if (r == KR_FOUND) field = static_cast<int>(v);
}

void TCfgReader::Real(const char* key, double& field, int, double min, double max,
                      TCfgTol tol) {
  double v = 0;
  const int r = GetDouble(key, v, min, max);
  Account(tol, r, key);
  if (r == KR_FOUND) field = v;
}

void TCfgReader::StepMm(const char* key, int& field) {
  double mm = 0;
  const int r = GetDouble(key, mm, STEP_MIN_MM, STEP_MAX_MM);
  Account(TCfgTol::Strict, r, key);
  // Rounded, not truncated: the file holds five decimals, and truncating their decimal value
  // would lose a unit of many step lengths on every save and read.
  if (r == KR_FOUND) field = static_cast<int>(std::lround(mm * FINE_PER_MM));
}

void TCfgReader::AxisGroup(const char* pattern, std::array<int*, 3> fields, int min, int max) {
  for (int axis = 0; axis < 3; ++axis) {
    std::string key = pattern;
    key.replace(key.find("%c"), 2, 1, static_cast<char>('X' + axis));
    int v = 0;
    const int r = GetInt(key.c_str(), v, false, min, max);
    Account(TCfgTol::Strict, r, key);
    // The first axis that fails ends the group: later axes keep their values and are not
    // accounted, so a missing group counts once, not three times. Axes already read stay changed.
    if (r != KR_FOUND) break;
    *fields[static_cast<size_t>(axis)] = v;
  }
}

void TCfgReader::WrittenOnly(const char*, int& field) { field = 0; }

void TCfgReader::Version(const char*) {}

void TCfgReader::Port(const char* key, int& field) {
  std::string text;
  int r = FindText(key, text);
  int v = 0;
  if (r == KR_FOUND && !ParseMxPort(text, v)) r = KR_BAD_VALUE;
  Account(TCfgTol::Strict, r, key);
  if (r == KR_FOUND) field = v;
}

void TCfgReader::Text(const char* key, std::string& field, size_t maxLen, TCfgTol tol) {
  std::string text;
  const int r = FindText(key, text);
  Account(tol, r, key);
  if (r != KR_FOUND) return;
  CutCfgText(text, maxLen, key, "ReadCfgFile()");
  field = text;
}

void TCfgReader::AxisOrder(const char* key, std::array<int, 3>& field) {
  std::string text;
  int r = FindText(key, text);
  std::array<int, 3> axes{};
  if (r == KR_FOUND) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!ParseAxisOrder(text, axes)) r = KR_BAD_VALUE;
  }
  Account(TCfgTol::Strict, r, key);
  if (r == KR_FOUND) field = axes;
}

void TCfgReader::Fopt(const char* key, TOptions& o) {
  std::string text;
  int r = FindText(key, text);
  if (r == KR_FOUND && !ParseFoptList(text, o.Fopt, o.FoptCount, o.FoptThreshold,
                                      o.FoptRefLow, o.FoptRefHigh)) {
    // The parser was given the record's own fields, so a refused list ends in the defaults, not in
    // the values from before the read.
    o.SetDefaultFopt();
    r = KR_BAD_VALUE;
  }
  Account(TCfgTol::Strict, r, key);
}

void TCfgReader::InvModels(TOptions& o) { ReadInvModels(o, F, LineCount); }

void TCfgReader::CurInvModel(const char* key, TOptions& o) {
  int v = 0;
  const int r = GetInt(key, v, false, 0, MAX_INV_MODEL_INDEX);
  Account(TCfgTol::Strict, r, key);
  // NInvModel must already be set, so the model list has to be read first. An index past the list
  // falls to the last model (5 with 3 models gives 2), or to 0 when there are none.
  if (r == KR_FOUND) o.CurInvModel = std::min(v, std::max(o.NInvModel - 1, 0));
}

void TCfgReader::ZCtl(TOptions& o) {
  std::string text;
  int r = FindText("ZCtl", text);
  std::string name = "ZCtl";
  if (r == KR_FOUND) {
    const auto items = SplitAtCommas(text, ZCTL_N_NAMED);
    int bad = -1;
    for (size_t i = 0; i < items.size() && bad < 0; ++i) {
      int v = 0;
      const int base = static_cast<int>(i) == ZCTL_KIND_FIELD ? 16 : 10;
      if (ScanInt(items[i], base, v)) {
        // Written straight into the record, so a later bad item leaves a mix of new and old
        // values, which ZCtlBad reports. When the list is short, the remaining fields keep what
        // they held.
        o.ZCtl.Val[i] = v;
      } else {
        bad = static_cast<int>(i);
        r = KR_BAD_VALUE;
      }
    }
    if (bad < 0) {
      // Checks the merged record, not the text. A negative result means it passed; otherwise it is
      // the index of the parameter to name in the report.
      bad = CheckZCtlParams(o.ZCtl);
      if (bad >= 0) r = KR_OUT_OF_RANGE;
    }
    if (bad >= 0) {
      name += '/';
      name += ZCtlParamNames[bad];
    }
  }
  Account(TCfgTol::Strict, r, name);
  if (r != KR_FOUND && r != KR_NOT_FOUND) ZCtlBad = true;
}

void TCfgReader::MDrive(TOptions& o) {
  static const char* const kByteNames[2] = {"MSP_TVAL_HOLD", "MSP_OCD_TH"};
  std::string text;
  int r = FindText("MDrive", text);
  int bad = -1;
  if (r == KR_FOUND) {
    const auto items = SplitAtCommas(text, N_MDRIVE_ITEMS);
    for (size_t i = 0; i < items.size() && bad < 0; ++i) {
      int v = 0;
      if (ScanInt(items[i], 16, v) && v >= 0 && v <= 0xFF) {
        o.MDrive[i] = static_cast<uint8_t>(v);
      } else {
        bad = static_cast<int>(i);
        r = KR_BAD_VALUE;
      }
    }
    if (bad < 0) {
      // The file carries six bytes; 6 and 7 mirror 2 and 3 and must follow whenever those change.
      o.MDrive[6] = o.MDrive[2];
      o.MDrive[7] = o.MDrive[3];
      for (size_t i = 0; i < N_MDRIVE_ITEMS && bad < 0; ++i) {
        if (o.MDrive[i] > (i % 2 == 0 ? MDRIVE_HOLD_MAX : MDRIVE_OCD_MAX)) {
          bad = static_cast<int>(i);
          r = KR_OUT_OF_RANGE;
        }
      }
    }
  }
  std::string name = "MDrive";
  // Items come in pairs per axis: item 3 gives 3 / 2 = 1 and 3 % 2 = 1, hence
  // "MDrive/Y_MSP_OCD_TH".
  if (bad >= 0) {
    name += '/';
    name += static_cast<char>('X' + bad / 2);
    name += '_';
    name += kByteNames[bad % 2];
  }
  Account(TCfgTol::Strict, r, name);
  if (r != KR_FOUND && r != KR_NOT_FOUND) MDriveBad = true;
}

void TCfgReader::ShowInfo(const char* key, TOptions& o) {
  std::string text;
  const int r = FindText(key, text);
  // A missing key is no error even in a strict read: this returns before Account, and the record
  // and the main frame's flag stay untouched.
  if (r == KR_NOT_FOUND) return;
  if (r == KR_FOUND) {
    if (gMainFrame) gMainFrame->SetShowInfoFlag(true);
    const auto items = SplitAtCommas(text, N_SHOW_INFO);
    for (size_t i = 0; i < items.size(); ++i) {
      int v = 0;
      // An unreadable item ends the list quietly; the items before it are kept and the key still
      // counts as read.
      if (!ScanInt(items[i], 10, v)) break;
      o.IsShowInfo[i] = v;
    }
  }
  Account(TCfgTol::Strict, r, key);
}

void TCfgReader::GNoiseMask(const char* key, TOptions& o) {
  std::string text;
  Text(key, text, GNOISE_MASK_MAX, TCfgTol::Lenient);
  // Unlike the plain text keys, a missing key empties the mask, since text starts empty and is
  // stored regardless. The flag then goes off too, so it does not stand on without a mask.
  o.StrGNoiseExtMask = text;
  if (text.empty()) o.IsGNoiseExtMask = 0;
}
