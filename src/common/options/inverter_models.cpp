/*
 * Converts inverter models between the comma-separated text of a list entry and the word record
 * TInvModel, and supplies the built-in list. Parsing starts from the defaults, assigns items to
 * consecutive words purely by position and checks the finished record; formatting walks the same
 * words field by field. Both use one placeholder table, and both treat word 40, where the
 * initialisation list begins, as the point from which pairs may be left out.
 */
#include "common/options/inverter_models.h"

#include <array>
#include <cstdio>

#include "common/texts/text_blanks.h"

namespace {

// Built on first use: the global options records are made before main and read these.
const std::array<TInvModelEntry, N_BUILTIN_INV_MODELS>& BuiltIns() {
  static const std::array<TInvModelEntry, N_BUILTIN_INV_MODELS> kBuiltIns = {{
      {"E500", "Sunfar", "",
       "1, 960,0,50,5,100,400,10,9000,0,1,100,1,300,1,0,  0x2001,0,0xD000,0xD001,  "
       "0x1001,1,0xFFFF,0, 0x1001,2,0xFFFF,0, 0x1001,3, 0x1002,fhz, 0x1001,32, 0xFFFF,0,  "
       "0xF000,2, 0xF002,1002, 0xF004,fmax, 0xF003,fmin, 0xF00C,4000, 0xF00D,220, 0xF105,1"},
      {"PI130", "Powtran", "",
       "1, 960,0,50,5,100,400,100,9000,0,1,100,1,300,2,0,  0x8000,0,0x1007,0x1004,  "
       "0x2000,1,0xFFFF,0, 0x2000,2,0xFFFF,0, 0x2000,6, 0x0001,fhz, 0x2000,7, 0xFFFF,0,  "
       "0xF002,0, 0xF004,2, 0xF008,fmax, 0xF00A,fmax, 0xF00B,fmin"},
      {"PI9000", "Powtran", "",
       "1, 960,3,50,5,100,300,100,9000,0,1,100,1,300,1,0,  0x8000,0,0x1007,0x1004,  "
       "0x2000,1,0xFFFF,0, 0x2000,2,0xFFFF,0, 0x2000,6, 0x0001,fhz, 0x2000,7, 0xFFFF,0,  "
       "0xF003,0, 0xF00B,3, 0xF013,fmax, 0xF015,fmax, 0xF017,fmin"},
      {"YL620", "Yalang", "",
       "10,1920,2,50,5,100,400,10,9000,0,1,100,0,300,1,0,  0x2008,0,0x200B,0x200C,  "
       "0x2000,18,0xFFFF,0, 0x2000,34,0xFFFF,0, 0x2000,1, 0x2001,fhz, 0x2000,128, 0xFFFF,0,  "
       "0x0000,fmax, 0x0001,3, 0x0004,fmax, 0x0005,fmax, 0x0009,fmin"},
      {"DZB300", "Fuling", "",
       "1,960,2,50,5,100,400,10,9000,0,1,100,1,300,1,0,  0x5000,0,0x3001,0x3002,  "
       "0x1000,1,0xFFFF,0, 0x1000,2,0xFFFF,0, 0x1000,5, 0x8007,fhz, 0x1000,7, 0xFFFF,0,  "
       "0x0001,2, 0x0003,0, 0x0004,fmax, 0x0005,fmax, 0x0006,fmin1"},
      {"H100", "JhongHuaJiang", "",
       "1,1920,2,50,5,100,400,10,9000,0,1,100,1,300,1,0,  0x022A,0,0x0220,0x0222,  "
       "0x0200,3,0xFFFF,0, 0x0200,5,0xFFFF,0, 0x0200,8, 0x0201,fhz, 0xFFFF,0, 0xFFFF,0,  "
       "0x0001,2, 0x0002,2"},
      {"V350", "Simphoenix", "F0.0.09=20, F2.0.00 = Pwr,kW, F2.0.02 = I,A",
       "1,960,2,50,5,100,300,100,9000,0,1,100,1,300,1,0, 0x1309,32768,0xD000,0xD002,  "
       "0x1302,fhz,0x1300,16, 0x1302,-fhz,0x1300,16, 0x1300,0, 0x1302,fhz, 0x1300,32768, "
       "0xFFFF,0, 0xF115,30000, 0xF020,fmax, 0xF021,fmax, 0xF022,fmin, 0xF028,fmax, "
       "0xF027,fmin, 0xF033,2, 0xF025,17, 0xFA05,1"},
  }};
  return kBuiltIns;
}

struct TPlaceholder {
  const char* Name;
  uint16_t Value;
};
// Lookups compare whole names or whole values, so the order does not matter and "fmin1" is not
// taken for "fmin".
constexpr TPlaceholder kPlaceholders[] = {
    {"fmin", INV_VAL_FMIN},   {"fmax", INV_VAL_FMAX},    {"fhz", INV_VAL_FHZ},
    {"fmin1", INV_VAL_FMIN1}, {"-fhz", INV_VAL_NEG_FHZ},
};

// The list of initialisation commands starts here; it alone may end early with a blank item.
constexpr int INIT_LIST_WORD = 40;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsCBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsCBlank(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads digits of the base from the start of s until the first other character. Gives up as
// soon as the value passes 0xFFFF, so a long run of digits cannot overflow.
bool ReadDigits(std::string_view s, int base, uint16_t& value) {
  uint32_t v = 0;
  size_t n = 0;
  for (; n < s.size(); ++n) {
    int d = HexDigit(s[n]);
    // A hexadecimal letter also ends a decimal number: "12ab" reads as 12 in base 10.
    if (d < 0 || d >= base) break;
    v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    // With v at most 0xFFFF before each step, the next value is at most 0xFFFFF and fits in 32
    // bits.
    if (v > 0xFFFF) return false;
  }
  // Rejects an item without digits, such as a bare "0x".
  if (n == 0) return false;
  value = static_cast<uint16_t>(v);
  return true;
}

const char* PlaceholderName(uint16_t v) {
  for (const TPlaceholder& p : kPlaceholders)
    if (p.Value == v) return p.Name;
  return nullptr;
}

void AppendPair(std::string& out, uint16_t reg, const char* value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%04hX,%s", reg, value);
  if (!out.empty()) out += ", ";
  out += buf;
}

}  // namespace

// An index out of range yields a shared static empty entry, so the returned reference stays valid
// in either case.
const TInvModelEntry& BuiltInInvModel(int i) {
  static const TInvModelEntry kNone;
  if (i < 0 || i >= N_BUILTIN_INV_MODELS) return kNone;
  return BuiltIns()[static_cast<size_t>(i)];
}

bool InitInvModels(TOptions& o, bool withBuiltIns) {
  o.InvModels.fill(TInvModelEntry{});
  o.NInvModel = 0;
  o.CurInvModel = 0;
  if (!withBuiltIns) {
    o.InvModel.SetDefaults();
    return true;
  }
  for (int i = 0; i < N_BUILTIN_INV_MODELS; ++i)
    o.InvModels[static_cast<size_t>(i)] = BuiltIns()[static_cast<size_t>(i)];
  o.NInvModel = N_BUILTIN_INV_MODELS;
  // The built-in list stays entered even if this parse fails; the record then holds the defaults.
  return ParseInvModelData(o.InvModels[0], o.InvModel);
}

bool ParseInvValue(std::string_view item, uint16_t& value) {
  // Tested before the decimal form, which would read "0x10" as 0 and stop at the x.
  if (item.size() >= 2 && item[0] == '0' && item[1] == 'x')
    return ReadDigits(item.substr(2), 16, value);
  if (!item.empty() && item[0] >= '0' && item[0] <= '9') return ReadDigits(item, 10, value);
  // "-fhz" is matched here as a whole word; a negative number such as "-5" matches nothing and
  // fails.
  for (const TPlaceholder& p : kPlaceholders) {
    if (item == p.Name) {
      value = p.Value;
      return true;
    }
  }
  return false;
}

bool ParseInvModelData(const TInvModelEntry& e, TInvModel& m) {
  // Words that a short data string does not reach keep these defaults, so unused pairs stay marked
  // as having no register.
  m.SetDefaults();
  // The record's name field has 8 bytes including the terminator; a longer name is refused here
  // rather than cut by SetName.
  if (e.Name.empty() || e.Name.size() > 7) return false;
  m.SetName(e.Name);

  std::string_view rest = e.Data;
  int word = INV_FIRST_WORD;
  bool ok = true;
  // Items beyond the last word are ignored without an error.
  while (ok && word <= INV_LAST_WORD && !rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view raw = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    // Only a truly empty item is skipped, without using up a word; one made of blanks goes on to
    // the check below.
    if (raw.empty()) continue;  // a run of commas separates like one
    std::string_view item = Trim(raw);
    if (item.empty()) {
      // A blank item closes the initialisation list early; before it, a value is missing.
      ok = word >= INIT_LIST_WORD;
      break;
    }
    ok = ParseInvValue(item, m.Word(word));
    ++word;
  }
  // Checked only after the last item, because the range of word 12 depends on words 9 and 10.
  if (ok && m.IsValid()) return true;
  m.SetDefaults();
  return false;
}

int FormatInvModelField(const TInvModel& m, int word, std::string& out, bool keepEmpty) {
  out.clear();
  if (!m.HasName()) return -1;
  char buf[32];
  if (word >= 0 && word < INV_FIRST_WORD) {
    out = m.NameStr();
    return INV_FIRST_WORD;
  }
  if (word >= INV_FIRST_WORD && word < 20) {
    std::snprintf(buf, sizeof buf, "%hu", m.Word(word));
    out = buf;
    return 1;
  }
  if (word >= 20 && word <= 23) {
    if (m.Word(word) == INV_NO_REGISTER && !keepEmpty) return 0;
    // Words 20 and 21 form one field, written for example as "0x2001,0", hence the 2 returned.
    if (word == 20) {
      std::snprintf(buf, sizeof buf, "0x%04X,%u", unsigned{m.Word(20)}, unsigned{m.Word(21)});
      out = buf;
      return 2;
    }
    std::snprintf(buf, sizeof buf, "0x%04X", unsigned{m.Word(word)});
    out = buf;
    return 1;
  }
  int size = GetInvDataFieldSize(word);
  if (size == 0) return -1;
  int written = 0;
  for (int w = word; w < word + size; w += 2) {
    uint16_t reg = m.Word(w);
    uint16_t val = m.Word(w + 1);
    if (reg == INV_NO_REGISTER) {
      // With keepEmpty off the first empty register ends the list, and pairs after a gap are not
      // written. With it on the pair becomes "0xFFFF,0", whatever value was stored.
      if (!keepEmpty) break;
      AppendPair(out, reg, "0");
    } else if (const char* name = PlaceholderName(val)) {
      // Names are looked up before the number check, so 0xFFF2 comes out as "fhz" and not as
      // 65522.
      AppendPair(out, reg, name);
    } else if (val > INV_VAL_NEG_FHZ) {
      // Pairs already written are dropped too, so that a failure leaves no partial text.
      out.clear();
      return -1;
    } else {
      std::snprintf(buf, sizeof buf, "%u", unsigned{val});
      AppendPair(out, reg, buf);
    }
    written += 2;
  }
  if (written == 0) out.clear();
  return written;
}

bool FormatInvModelData(TInvModelEntry& e, const TInvModel& m, bool setName) {
  if (setName) e.Name.clear();
  e.Data.clear();
  if (!m.HasName()) return true;

  std::string field;
  for (int word = INV_FIRST_WORD; word <= INV_LAST_WORD;) {
    if (word > INV_FIRST_WORD) {
      // The comma and blank also precede an empty initialisation list; the parser then meets a
      // blank item at word 40, where it is allowed.
      e.Data += ',';
      if (word == 20 || word == 24 || word == INIT_LIST_WORD) e.Data += ' ';
    }
    // Empty registers before word 40 are written out, because the parser goes by position and a
    // missing pair would shift all later values.
    int n = FormatInvModelField(m, word, field, word < INIT_LIST_WORD);
    // Only the initialisation list may come out empty; a field before it always covers words.
    if (n < 0 || (n == 0 && word < INIT_LIST_WORD)) {
      e.Data.clear();
      return false;
    }
    e.Data += field;
    // Also needed for termination: an empty list returns 0, and the word would not advance.
    if (word == INIT_LIST_WORD) break;  // the string ends after the initialisation list
    word += n;
  }
  // The name is stored only on success; after a failure with setName it stays empty.
  if (setName) e.Name = m.NameStr();
  return true;
}
