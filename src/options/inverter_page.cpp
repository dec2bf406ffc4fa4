#include "options/inverter_page.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "common/options/inverter_models.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"
#include "common/texts/string_table.h"
#include "common/texts/text_blanks.h"
#include "options/field_parse.h"

namespace {

// How a field's text is read.
enum TInvFieldKind { INV_NUMBER, INV_SPEED, INV_CHOICE, INV_SWITCH, INV_COMMAND };

struct TInvField {
  int Word;
  int Control;
  TInvFieldKind Kind;
  bool MayBeEmpty = false;     // an empty text is no command (register 0xFFFF)
  bool RegisterAlone = false;  // a register without its value is taken
};

// In word order, as OK reads them; the spare word 19 and the spare pair 38 have no control.
const std::vector<TInvField>& InvFields() {
  static const std::vector<TInvField> fields = {
      {4, IDC_INV_ADDRESS, INV_NUMBER},
      {5, IDC_INV_SPEED, INV_SPEED},
      {6, IDC_INV_FORMAT, INV_CHOICE},
      {7, IDC_INV_TIMEOUT, INV_NUMBER},
      {8, IDC_INV_RETRIES, INV_NUMBER},
      {9, IDC_INV_FMIN, INV_NUMBER},
      {10, IDC_INV_FMAX, INV_NUMBER},
      {11, IDC_INV_K_F1, INV_NUMBER},
      {12, IDC_INV_FREQUENCY, INV_NUMBER},
      {13, IDC_INV_DIRECTION, INV_CHOICE},
      {14, IDC_INV_REQUEST, INV_SWITCH},
      {15, IDC_INV_REQUEST_TIME, INV_NUMBER},
      {16, IDC_INV_CURRENT_CTL, INV_SWITCH},
      {17, IDC_INV_CURRENT_LEVEL, INV_NUMBER},
      {18, IDC_INV_FN03, INV_NUMBER},
      {20, IDC_INV_ERROR_CODE, INV_COMMAND, true, true},
      {22, IDC_INV_READ_F, INV_COMMAND, true},
      {23, IDC_INV_READ_CURRENT, INV_COMMAND, true},
      {24, IDC_INV_START_CW, INV_COMMAND},
      {28, IDC_INV_START_CCW, INV_COMMAND},
      {32, IDC_INV_STOP, INV_COMMAND},
      {34, IDC_INV_SET_F, INV_COMMAND, true},
      // A built-in model has no reset-fault command: it may stay empty as well.
      {36, IDC_INV_RESET_FAULT, INV_COMMAND, true},
      {40, IDC_INV_INIT, INV_COMMAND, true},
  };
  return fields;
}

constexpr int kSpareWord = 19, kSparePair = 38;
// The speed word counts tens of baud.
constexpr int kBaudPerUnit = 10;
// Bits of the settings-difference word past those of words 4 to 18 (bit = word - 3).
constexpr int kDifFirstCommandBit = 16, kDifActiveBit = 25;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsCBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsCBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A field's text split at commas, each item trimmed; blank items count for nothing. Line ends
// separate as commas do, so each line of the initialisation box may hold its own pair.
std::vector<std::string_view> SplitItems(std::string_view text) {
  std::vector<std::string_view> items;
  while (!text.empty()) {
    const size_t cut = text.find_first_of(",\r\n");
    const std::string_view item = Trim(text.substr(0, cut));
    text = cut == std::string_view::npos ? std::string_view{} : text.substr(cut + 1);
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

// The typed baud rate, digits up to the first other character as every field reads them.
bool ReadBaud(std::string_view item, int& baud) {
  long v = 0;
  size_t n = 0;
  for (; n < item.size() && item[n] >= '0' && item[n] <= '9'; ++n) {
    v = v * 10 + (item[n] - '0');
    if (v > 10'000'000) return false;
  }
  if (n == 0) return false;
  baud = static_cast<int>(v);
  return true;
}

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The range a number field must meet once read; fields read before it are in the record.
bool NumberInRange(const TInvModel& m, int word) {
  const int v = m.Word(word);
  switch (word) {
    case 4: return v <= 255;
    case 5: return In(v, 60, 11520);
    case 7: return In(v, 1, 10000);
    case 8: return In(v, 1, 1000);
    case 9:
    case 11: return v != 0;
    case 10: return v >= m.Word(9);
    case 12: return In(v, m.Word(9) * 60, m.Word(10) * 60);
    case 15: return In(v, 20, 1000);
    case 17: return In(v, 101, 2000);
    case 18: return In(v, 1, 2);
    default: return true;
  }
}

// A command field: register and value pairs (the status registers alone), 0xFFFF in its first
// word when left empty where that is allowed.
int ReadCommand(TInvModel& m, const TInvField& f, const std::string& text) {
  const std::vector<std::string_view> items = SplitItems(text);
  // The error-code command is a register and its value; the other status commands a register.
  const bool pairs = f.Word >= 24 || f.Word == 20;
  const int size = f.Word == 20 ? 2 : GetInvDataFieldSize(f.Word);
  if (items.empty()) {
    if (!f.MayBeEmpty) return MSG_INV_MUST_BE_SET;
    m.Word(f.Word) = INV_NO_REGISTER;
    return 0;
  }
  if (f.Word == 40 && static_cast<int>(items.size()) > INV_INIT_ITEMS) return MSG_INV_TOO_MANY_INIT;
  const int n = std::min(static_cast<int>(items.size()), size);
  if (pairs && n % 2 != 0 && !f.RegisterAlone) return MSG_WRONG_VALUE;
  for (int i = 0; i < n; ++i) {
    if (!ParseInvValue(items[static_cast<size_t>(i)], m.Word(f.Word + i))) return MSG_WRONG_VALUE;
  }
  // A command's value past the run-time placeholders has no written form: refused here rather
  // than lost when the model is written.
  if (f.Word >= 24) {
    for (int i = 0; i + 1 < n; i += 2) {
      if (m.Word(f.Word + i) != INV_NO_REGISTER && m.Word(f.Word + i + 1) > INV_VAL_NEG_FHZ)
        return MSG_WRONG_VALUE;
    }
  }
  return 0;
}

int ReadField(TInvModel& m, const TInvField& f, const TPageState& s) {
  switch (f.Kind) {
    case INV_CHOICE: {
      const int c = s.Choice(f.Control);
      if (c < 0 || c > (f.Word == 6 ? 3 : 1)) return MSG_WRONG_VALUE;
      m.Word(f.Word) = static_cast<uint16_t>(c);
      return 0;
    }
    case INV_SWITCH: m.Word(f.Word) = s.Choice(f.Control) != 0 ? 1 : 0; return 0;
    case INV_COMMAND: return ReadCommand(m, f, s.Text(f.Control));
    case INV_SPEED:
    case INV_NUMBER: break;
  }
  // The items view the field's text, which must outlive them.
  const std::string text = s.Text(f.Control);
  const std::vector<std::string_view> items = SplitItems(text);
  if (items.empty()) return MSG_INV_MUST_BE_SET;
  if (f.Kind == INV_SPEED) {
    int baud = 0;
    if (!ReadBaud(items[0], baud)) return MSG_WRONG_VALUE;
    const int units = baud / kBaudPerUnit;
    if (!In(units, 60, 11520)) return MSG_WRONG_VALUE;
    m.Word(f.Word) = static_cast<uint16_t>(units);
    return 0;
  }
  if (!ParseInvValue(items[0], m.Word(f.Word))) return MSG_WRONG_VALUE;
  return NumberInRange(m, f.Word) ? 0 : MSG_WRONG_VALUE;
}

bool ValidModel(const TOptions& o) {
  return o.NInvModel > 0 && o.CurInvModel >= 0 && o.CurInvModel < o.NInvModel &&
         o.CurInvModel < MAX_INV_MODELS;
}

TInvModelEntry& Current(TOptions& o) { return o.InvModels[static_cast<size_t>(o.CurInvModel)]; }

// Upper and lower case of the Latin letters alike.
bool SameName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto low = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return low(x) == low(y);
  });
}

// At most n bytes, never ending inside a UTF-8 character.
std::string CutBytes(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  size_t end = n;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

}  // namespace

std::vector<TPageEdit> InvPageEdits() {
  return {
      {IDC_INV_FREQUENCY, 60, 60000, 100, 10000, "%d"},
      {IDC_INV_REQUEST_TIME, 20, 1000, 1, 10, "%d"},
      {IDC_INV_CURRENT_LEVEL, 101, 2000, 1, 10, "%d"},
      {IDC_INV_FMIN, 60, 60000, 1, 10, "%d"},
      {IDC_INV_FMAX, 60, 60000, 1, 10, "%d"},
      {IDC_INV_K_F1, 1, 65535, 1, 10, "%d"},
      {IDC_INV_FN03, 1, 2, 1, 1, "%d"},
      {IDC_INV_ADDRESS, 0, 255, 1, 10, "%d"},
      {IDC_INV_SPEED, 600, 115200, 1, 1, "%d"},
      {IDC_INV_TIMEOUT, 1, 1000, 1, 10, "%d"},
      {IDC_INV_RETRIES, 1, 1000, 1, 10, "%d"},
  };
}

std::string InvModelLine(const TOptions& o, int model) {
  if (model < 0 || model >= MAX_INV_MODELS) return {};
  const TInvModelEntry& e = o.InvModels[static_cast<size_t>(model)];
  return e.Manuf.empty() ? e.Name : e.Name + ", " + e.Manuf;
}

TPageState InvPageFill(const TOptions& o) {
  TPageState s;
  TInvModel m;
  TInvModelEntry shown;
  if (o.CurInvModel >= 0 && o.CurInvModel < MAX_INV_MODELS)
    shown = o.InvModels[static_cast<size_t>(o.CurInvModel)];
  if (!ParseInvModelData(shown, m)) {
    // The default record is shown with its values, ready to be corrected and stored anew.
    m.SetDefaults();
    m.SetName("-");
  }
  s.Texts[IDC_INV_MANUAL] = shown.ManualSet;
  for (const TInvField& f : InvFields()) {
    switch (f.Kind) {
      case INV_SPEED: s.Texts[f.Control] = std::to_string(m.Word(f.Word) * kBaudPerUnit); break;
      case INV_CHOICE:
      case INV_SWITCH: s.Choices[f.Control] = m.Word(f.Word); break;
      case INV_NUMBER:
      case INV_COMMAND: {
        std::string text;
        FormatInvModelField(m, f.Word, text, false);
        s.Texts[f.Control] = text;
        break;
      }
    }
  }
  return s;
}

std::string InvRangeText(const std::string& fmin, const std::string& fmax) {
  const auto lo = ReadWhole(fmin), hi = ReadWhole(fmax);
  if (!lo || !hi || *lo <= 0 || *hi < 1 || *hi < *lo || *hi > 1'000'000) return {};
  char text[64];
  std::snprintf(text, sizeof text, " %d..%d ", *lo * 60, *hi * 60);
  return text + LoadStr(STR_INV_RPM);
}

TPageRefusal GatherInvPage(TOptions& o, const TPageState& s, bool ok) {
  o.IsSpndCtl = s.Choice(IDC_INV_ACTIVE) != 0 ? 1 : 0;
  o.IsSpndACtlWriteFile = s.Choice(IDC_INV_WRITE_FILE) != 0 ? 1 : 0;
  // "Active" only says whether the controller drives the spindle: the model shown is taken
  // all the same, so that what was typed before "Active" went off, or what Reset brought, is
  // the model in use.
  if (!ValidModel(o)) return {};

  TInvModelEntry& entry = Current(o);
  TInvModel stored, m;
  const bool read = ParseInvModelData(entry, stored);
  m.SetDefaults();
  // The words without a control keep what the model held.
  if (read) {
    m.Word(kSpareWord) = stored.Word(kSpareWord);
    m.Word(kSparePair) = stored.Word(kSparePair);
    m.Word(kSparePair + 1) = stored.Word(kSparePair + 1);
  }
  for (const TInvField& f : InvFields()) {
    if (const int message = ReadField(m, f, s)) return {f.Control, message};
  }
  if (ok && m.Word(16) != 0 && m.Word(23) == INV_NO_REGISTER)
    return {IDC_INV_CURRENT_CTL, MSG_INV_NO_CURRENT_REG};
  if (!entry.Name.empty() && entry.Name.size() <= 7) m.SetName(entry.Name);
  TInvModelEntry written = entry;
  if (!FormatInvModelData(written, m, false)) return {IDC_INV_INIT, MSG_WRONG_VALUE};
  written.ManualSet = s.Text(IDC_INV_MANUAL);
  entry = written;
  o.InvModel = m;
  return {};
}

std::vector<TPageMark> InvPageMarks() {
  std::vector<TPageMark> marks = {{IDC_INV_MODEL_LABEL, 1},
                                  {IDC_INV_ACTIVE, int32_t{1} << kDifActiveBit}};
  for (const TInvField& f : InvFields()) {
    int bit = f.Word <= 18 ? f.Word - 3 : kDifFirstCommandBit;
    if (f.Word > 18) {
      static const int kCommandWords[] = {20, 22, 23, 24, 28, 32, 34, 36, 40};
      bit +=
          static_cast<int>(std::find(std::begin(kCommandWords), std::end(kCommandWords), f.Word) -
                           std::begin(kCommandWords));
    }
    int control = f.Control;
    if (f.Control == IDC_INV_FORMAT) control = IDC_INV_FORMAT_LABEL;
    if (f.Control == IDC_INV_DIRECTION) control = IDC_INV_DIRECTION_LABEL;
    marks.push_back({control, int32_t{1} << bit});
  }
  return marks;
}

int CheckInvModelName(const TOptions& o, bool isNew, std::string& name, std::string& manuf) {
  name = std::string(Trim(name));
  if (name.empty()) return MSG_INV_NAME_EMPTY;
  std::replace(name.begin(), name.end(), ',', '_');
  name = CutBytes(name, 7);
  const int n = std::clamp(o.NInvModel, 0, MAX_INV_MODELS);
  for (int i = 0; i < n; ++i) {
    if (!isNew && i == o.CurInvModel) continue;
    if (SameName(name, o.InvModels[static_cast<size_t>(i)].Name)) return MSG_INV_NAME_TAKEN;
  }
  manuf = std::string(Trim(manuf));
  std::replace(manuf.begin(), manuf.end(), ',', ' ');
  return 0;
}

bool AddInvModel(TOptions& o, const std::string& name, const std::string& manuf) {
  const int n = std::clamp(o.NInvModel, 0, MAX_INV_MODELS);
  if (n >= MAX_INV_MODELS) return false;
  TInvModelEntry e;
  if (o.CurInvModel >= 0 && o.CurInvModel < n) e = Current(o);
  e.Name = name;
  e.Manuf = manuf;
  o.InvModels[static_cast<size_t>(n)] = e;
  o.NInvModel = n + 1;
  o.CurInvModel = n;
  return true;
}

void DeleteInvModel(TOptions& o) {
  if (!ValidModel(o)) return;
  const int n = std::min(o.NInvModel, MAX_INV_MODELS);
  for (int i = o.CurInvModel; i + 1 < n; ++i)
    o.InvModels[static_cast<size_t>(i)] = o.InvModels[static_cast<size_t>(i + 1)];
  o.InvModels[static_cast<size_t>(n - 1)] = TInvModelEntry{};
  o.NInvModel = n - 1;
  if (o.CurInvModel >= o.NInvModel) o.CurInvModel = std::max(o.NInvModel - 1, 0);
}
