/*
 * Pins the text form of inverter records: an entry holds a name and a comma-separated data string,
 * ParseInvModelData turns it into a TInvModel, and FormatInvModelData writes it back. Items fill
 * the words from 4 upward over the defaults, so a short string is enough, and the finished record
 * must still be valid. A refused entry leaves the plain defaults behind, never a half-read record.
 * The built-in entries feed most tests and are also what InitInvModels loads into the options.
 */
#include "common/options/inverter_models.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TInvModelEntry Entry(const std::string& name, const std::string& data) {
  TInvModelEntry e;
  e.Name = name;
  e.Data = data;
  return e;
}

TInvModel Defaults(const char* name = "") {
  TInvModel m;
  m.SetDefaults();
  m.SetName(name);
  return m;
}

// Parsing that must fail leaves the defaults, whatever the record held before.
void ExpectRefused(const TInvModelEntry& e) {
  TInvModel m;
  // Old contents are put in first, so a parser that refuses the entry but leaves the record
  // untouched fails the comparison with the defaults.
  m.Data.fill(0x1234);
  m.SetName("OLD");
  EXPECT_FALSE(ParseInvModelData(e, m)) << e.Name << ": " << e.Data;
  EXPECT_EQ(m, Defaults()) << e.Name << ": " << e.Data;
}

// Registers are written as four hex digits, while values are decimal or a placeholder name. Spaces
// after some commas only separate groups, and the parser ignores them.
const char* const kE500Line =
    "1,960,0,50,5,100,400,10,9000,0,1,100,1,300,1,0, 0x2001,0,0xD000,0xD001, 0x1001,1, "
    "0xFFFF,0,0x1001,2, 0xFFFF,0,0x1001,3,0x1002,fhz,0x1001,32,0xFFFF,0, 0xF000,2, "
    "0xF002,1002, 0xF004,fmax, 0xF003,fmin, 0xF00C,4000, 0xF00D,220, 0xF105,1";

}  // namespace

TEST(InverterModels, BuiltInsInOrder) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"E500", "Sunfar"},   {"PI130", "Powtran"},      {"PI9000", "Powtran"}, {"YL620", "Yalang"},
      {"DZB300", "Fuling"}, {"H100", "JhongHuaJiang"}, {"V350", "Simphoenix"}};
  ASSERT_EQ(expected.size(), static_cast<size_t>(N_BUILTIN_INV_MODELS));
  for (int i = 0; i < N_BUILTIN_INV_MODELS; ++i) {
    const TInvModelEntry& e = BuiltInInvModel(i);
    EXPECT_EQ(e.Name, expected[static_cast<size_t>(i)].first);
    EXPECT_EQ(e.Manuf, expected[static_cast<size_t>(i)].second);
    EXPECT_EQ(e.ManualSet, i == 6 ? "F0.0.09=20, F2.0.00 = Pwr,kW, F2.0.02 = I,A" : "") << i;
  }
  // An index outside the table gives an unused entry instead of reading past the end; the test of
  // InitInvModels relies on this when it compares the slots after the last built-in.
  EXPECT_FALSE(BuiltInInvModel(-1).IsUsed());
  EXPECT_FALSE(BuiltInInvModel(N_BUILTIN_INV_MODELS).IsUsed());
}

TEST(InverterModels, EveryBuiltInReadsAndWritesBackToTheSameRecord) {
  for (int i = 0; i < N_BUILTIN_INV_MODELS; ++i) {
    const TInvModelEntry& e = BuiltInInvModel(i);
    TInvModel m;
    ASSERT_TRUE(ParseInvModelData(e, m)) << e.Name;
    EXPECT_EQ(m.NameStr(), e.Name);
    TInvModelEntry written;
    ASSERT_TRUE(FormatInvModelData(written, m, true)) << e.Name;
    EXPECT_EQ(written.Name, e.Name);
    TInvModel again;
    ASSERT_TRUE(ParseInvModelData(written, again)) << written.Data;
    // The records are compared rather than the strings, because spacing and number style may
    // change when an entry is written back.
    EXPECT_EQ(again, m) << e.Name;
  }
}

TEST(InverterModels, TheFirstBuiltInIsWrittenAsThisLine) {
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), m));
  TInvModelEntry e;
  ASSERT_TRUE(FormatInvModelData(e, m, true));
  EXPECT_EQ(e.Data, kE500Line);
}

TEST(InverterModels, BuiltInsReachDifferentLengths) {
  TInvModel h100, v350, dzb;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(5), h100));
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(6), v350));
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(4), dzb));
  // H100: no reset-fault command, two initialisation pairs, the rest left at the defaults.
  EXPECT_EQ(h100.Word(36), 0xFFFF);
  EXPECT_EQ(h100.Word(42), 0x0002);
  EXPECT_EQ(h100.Word(43), 2);
  EXPECT_EQ(h100.Word(44), 0xFFFF);
  EXPECT_EQ(h100.Word(57), 0);
  // V350 fills every word; its negated frequency and fmin1 of DZB300 are value codes.
  EXPECT_EQ(v350.Word(21), 32768);
  EXPECT_EQ(v350.Word(29), INV_VAL_NEG_FHZ);
  EXPECT_EQ(v350.Word(56), 0xFA05);
  EXPECT_EQ(v350.Word(57), 1);
  EXPECT_EQ(dzb.Word(49), INV_VAL_FMIN1);
}

TEST(InverterModels, InitWithAndWithoutTheBuiltIns) {
  TOptions o;
  // Slot 20 lies beyond the built-ins, so leaving it filled shows whether the whole table is
  // cleared and not just the part that is loaded.
  o.InvModels[20].Name = "X";
  o.NInvModel = 21;
  o.CurInvModel = 20;
  EXPECT_TRUE(InitInvModels(o, true));
  EXPECT_EQ(o.NInvModel, 7);
  EXPECT_EQ(o.CurInvModel, 0);
  for (int i = 0; i < MAX_INV_MODELS; ++i)
    EXPECT_EQ(o.InvModels[static_cast<size_t>(i)], BuiltInInvModel(i)) << i;
  TInvModel e500;
  // Loading the table also parses its first entry into InvModel, so the current record matches
  // CurInvModel = 0.
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), e500));
  EXPECT_EQ(o.InvModel, e500);

  // Runs on the table filled by the first call, so each slot and the current record must be
  // emptied again.
  EXPECT_TRUE(InitInvModels(o, false));
  EXPECT_EQ(o.NInvModel, 0);
  EXPECT_EQ(o.CurInvModel, 0);
  for (const TInvModelEntry& e : o.InvModels) EXPECT_EQ(e, TInvModelEntry{});
  EXPECT_EQ(o.InvModel, Defaults());
}

TEST(InverterModels, ShortStringsKeepTheDefaults) {
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(Entry("ONE", "1"), m));
  EXPECT_EQ(m, Defaults("ONE"));
  ASSERT_TRUE(ParseInvModelData(Entry("NONE", ""), m));
  EXPECT_EQ(m, Defaults("NONE"));
  // Empty items between commas are skipped without using up a word, so 7 goes to word 4 and 960 to
  // word 5; blanks around an item are dropped.
  ASSERT_TRUE(ParseInvModelData(Entry("ADDR", " 7 ,,, 960 ,,"), m));
  TInvModel expected = Defaults("ADDR");
  expected.Word(4) = 7;
  expected.Word(5) = 960;
  EXPECT_EQ(m, expected);
}

TEST(InverterModels, BlankItemsEndOnlyTheInitialisationList) {
  const std::string head = "1,960,0,50,5,100,400,10,9000,0,1,100,1,300,1,0,";
  const std::string regs = "0x2001,0,0xD000,0xD001,";
  const std::string cmds =
      "0x1001,1,0xFFFF,0,0x1001,2,0xFFFF,0,0x1001,3,0x1002,fhz,0x1001,32,0xFFFF,0,";
  // An item made of blanks is not the same as an empty one: before word 40 it refuses the whole
  // string, and from word 40 on it ends the list. The head fills words 4 to 19, the registers 20
  // to 23 and the commands 24 to 39.
  ExpectRefused(Entry("A", "1,  ,960"));
  ExpectRefused(Entry("A", head + regs + " \t ,0x1001,1"));
  ExpectRefused(Entry("A", "1, "));

  TInvModel m;
  // The unreadable item zz does no harm here, because reading has already stopped at the blank
  // one.
  ASSERT_TRUE(ParseInvModelData(Entry("A", head + regs + cmds + "0xF000,2, ,0xF002,zz"), m));
  EXPECT_EQ(m.Word(40), 0xF000);
  EXPECT_EQ(m.Word(41), 2);
  EXPECT_EQ(m.Word(42), 0xFFFF);  // items after the blank are not read
  ASSERT_TRUE(ParseInvModelData(Entry("A", head + regs + cmds + " "), m));
  EXPECT_EQ(m.Word(40), 0xFFFF);
}

TEST(InverterModels, ItemsBeyondTheLastWordAreNotRead) {
  TInvModelEntry e = BuiltInInvModel(6);
  // This built-in fills all 54 words, so reading ends at word 57. Either added item would be
  // refused if it were looked at.
  e.Data += ", garbage, 99999999";
  TInvModel m, plain;
  ASSERT_TRUE(ParseInvModelData(e, m));
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(6), plain));
  EXPECT_EQ(m, plain);
}

TEST(InverterModels, RefusedStrings) {
  const std::string v350 = BuiltInInvModel(6).Data;
  // Entries fail at different stages: the name, a single item, or the finished record. In the row
  // with fmin the item itself is readable, but its code 0xFFF0 = 65520 lands in word 9, far above
  // the default maximum of 1000 in word 10.
  const std::vector<TInvModelEntry> cases = {
      Entry("", "1"),
      Entry("EIGHTCHR", "1"),
      Entry("A", "1,FHZ"),
      Entry("A",
            "1,960,0,50,5,100,400,10,9000,0,1,100,1,300,1,0,0x2001,0,0xD000,0xD001,0x1001,Fmax"),
      Entry("A", "1,65536"),
      Entry("A", "1,0x10000"),
      Entry("A", "1,0x"),
      Entry("A", "1,x12"),
      Entry("A", "1,-5"),
      Entry("A", "1,+5"),
      Entry("A", "1,1 2"),                          // reads 1 at word 5: below 60
      Entry("A", "256"),                            // address above 255
      Entry("A", "1,960,0,50,5,100,400,10,30000"),  // 30000 rpm above 400 Hz x 60
      Entry("A", "1,960,0,50,5,fmin"),
      Entry("A\nB", "1"),
  };
  for (const TInvModelEntry& e : cases) ExpectRefused(e);
}

TEST(InverterModels, NameOfSevenIsKeptWhole) {
  TInvModel m;
  // Seven characters and the closing zero fill the 8 bytes of the name exactly.
  ASSERT_TRUE(ParseInvModelData(Entry("SEVENCH", "1"), m));
  EXPECT_EQ(m.NameStr(), "SEVENCH");
}

TEST(InverterModels, ValueItems) {
  struct Case {
    const char* item;
    bool ok;
    uint16_t value;
  };
  // A number is read up to the first character that is no digit, so 12ab gives 12, and 0X1F gives
  // 0 because only a small x starts a hex number. At least one digit is needed and the result must
  // fit 16 bits. Placeholder names must match whole and in lower case. The number 65521 equals the
  // code of fmax, so after reading the two can't be told apart.
  const Case cases[] = {
      {"0", true, 0},
      {"65535", true, 65535},
      {"65536", false, 0},
      {"0x1F", true, 0x1F},
      {"0xffff", true, 0xFFFF},
      {"0xFFFF", true, 0xFFFF},
      {"0x0000001", true, 1},
      {"0x10000", false, 0},
      {"0x", false, 0},
      {"0xg", false, 0},
      {"0x12g", true, 0x12},
      {"12ab", true, 12},
      {"0X1F", true, 0},
      {"007", true, 7},
      {"65521", true, INV_VAL_FMAX},
      {"99999999999999999999", false, 0},
      {"fmin", true, INV_VAL_FMIN},
      {"fmax", true, INV_VAL_FMAX},
      {"fhz", true, INV_VAL_FHZ},
      {"fmin1", true, INV_VAL_FMIN1},
      {"-fhz", true, INV_VAL_NEG_FHZ},
      {"Fhz", false, 0},
      {"fhz ", false, 0},
      {"fmin2", false, 0},
      {"-1", false, 0},
      {"", false, 0},
      {"x", false, 0},
  };
  for (const Case& c : cases) {
    uint16_t v = 0xABCD;
    EXPECT_EQ(ParseInvValue(c.item, v), c.ok) << '"' << c.item << '"';
    if (c.ok) {
      EXPECT_EQ(v, c.value) << '"' << c.item << '"';
    }
  }
}

TEST(InverterModels, PlaceholdersAreWrittenByName) {
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(4), m));
  TInvModelEntry e;
  ASSERT_TRUE(FormatInvModelData(e, m, false));
  EXPECT_NE(e.Data.find("0x0006,fmin1"), std::string::npos) << e.Data;
  TInvModel v350;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(6), v350));
  ASSERT_TRUE(FormatInvModelData(e, v350, false));
  EXPECT_NE(e.Data.find("0x1302,-fhz"), std::string::npos) << e.Data;
}

TEST(InverterModels, FieldWriter) {
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), m));
  struct Case {
    int word;
    bool keepEmpty;
    int result;
    const char* text;
  };
  // The result is the number of words written, or -1 where no field starts, and the old text is
  // cleared either way. Without keepEmpty, empty pairs are dropped: word 24 then writes 2 of its 4
  // words, and word 40 writes 14, seven of its nine pairs. Word 21 is written as a value after
  // word 20 but as a register when asked for alone.
  const Case cases[] = {
      {0, true, 4, "E500"},
      {5, true, 1, "960"},
      {20, true, 2, "0x2001,0"},
      {21, true, 1, "0x0000"},
      {22, false, 1, "0xD000"},
      {24, true, 4, "0x1001,1, 0xFFFF,0"},
      {24, false, 2, "0x1001,1"},
      {26, true, -1, ""},
      {33, true, -1, ""},
      {34, true, 2, "0x1002,fhz"},
      {38, true, 2, "0xFFFF,0"},
      {38, false, 0, ""},
      {40, false, 14,
       "0xF000,2, 0xF002,1002, 0xF004,fmax, 0xF003,fmin, 0xF00C,4000, 0xF00D,220, 0xF105,1"},
      {58, true, -1, ""},
      {-1, true, -1, ""},
  };
  for (const Case& c : cases) {
    std::string out = "stale";
    EXPECT_EQ(FormatInvModelField(m, c.word, out, c.keepEmpty), c.result) << c.word;
    EXPECT_EQ(out, c.text) << c.word;
  }

  TInvModel regs = Defaults("R");
  std::string out;
  EXPECT_EQ(FormatInvModelField(regs, 20, out, false), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(FormatInvModelField(regs, 20, out, true), 2);
  // Here the second word is copied as it stands, unlike in the pairs from word 24 on, where an
  // empty register always gets the value 0.
  EXPECT_EQ(out, "0xFFFF,65535");
  regs.Word(24) = 0xFFFF;
  regs.Word(25) = 77;  // an empty pair's value is not written
  EXPECT_EQ(FormatInvModelField(regs, 24, out, true), 4);
  EXPECT_EQ(out, "0xFFFF,0, 0xFFFF,0");
  // No field of an unnamed record can be written, not even one with a plain number in it.
  EXPECT_EQ(FormatInvModelField(Defaults(), 4, out, true), -1);
}

TEST(InverterModels, ValuesAboveThePlaceholdersHaveNoWrittenForm) {
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), m));
  // A plain number this high is not written, although the parser accepts numbers up to 65535; one
  // such value makes the whole entry fail.
  m.Word(45) = 0xFFF5;  // in the initialisation list
  std::string out = "stale";
  EXPECT_EQ(FormatInvModelField(m, 40, out, false), -1);
  EXPECT_EQ(out, "");
  TInvModelEntry e = BuiltInInvModel(0);
  EXPECT_FALSE(FormatInvModelData(e, m, true));
  EXPECT_EQ(e.Data, "");
  // A failed write empties name and data together, so no old data stays under the name; the
  // manufacturer is not touched.
  EXPECT_EQ(e.Name, "");
  EXPECT_EQ(e.Manuf, "Sunfar");

  m.Word(44) = 0xFFFF;  // the same value in an empty pair is not written at all
  m.Word(45) = 0xFFFF;
  EXPECT_TRUE(FormatInvModelData(e, m, false));
}

TEST(InverterModels, EmptyInitialisationListIsAnEmptyLastField) {
  TInvModel m;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), m));
  for (int n = 40; n <= 57; n += 2) {
    m.Word(n) = 0xFFFF;
    m.Word(n + 1) = 0;
  }
  TInvModelEntry e;
  ASSERT_TRUE(FormatInvModelData(e, m, true));
  ASSERT_GE(e.Data.size(), 10u);
  // The text ends in a blank item. The parser meets it at word 40, where a blank ends the list, so
  // the string reads back instead of being refused.
  EXPECT_EQ(e.Data.substr(e.Data.size() - 10), "0xFFFF,0, ");
  TInvModel again;
  ASSERT_TRUE(ParseInvModelData(e, again));
  EXPECT_EQ(again, m);
}

TEST(InverterModels, WritingAnUnnamedRecord) {
  TInvModelEntry e = BuiltInInvModel(2);
  // An unnamed record counts as written, with empty data. The last argument decides about the
  // entry's name: true replaces it with the record's empty one, false keeps it.
  EXPECT_TRUE(FormatInvModelData(e, Defaults(), true));
  EXPECT_EQ(e.Name, "");
  EXPECT_EQ(e.Data, "");
  EXPECT_EQ(e.Manuf, "Powtran");

  e = BuiltInInvModel(2);
  EXPECT_TRUE(FormatInvModelData(e, Defaults(), false));
  EXPECT_EQ(e.Name, "PI9000");
  EXPECT_EQ(e.Data, "");
}

// The text form's edge cases side by side: whether the entry reads, and what a word then holds.
struct TInvEdgeCase {
  const char* Name;
  std::string Data;
  bool Reads;
  // These defaults suit rows whose data is just 1, which lands in word 4. Refused rows do not use
  // them.
  int Word = 4;
  int Want = 1;
};

TEST(InverterModels, EdgeCasesOfTheTextForm) {
  const std::string head = "1,960,0,50,5,100,400,10,9000,0,1,100,1,300,1,0, ";
  const std::string commands =
      "0x2001,0,0xD000,0xD001, 0x1001,1,0xFFFF,0, 0x1001,2,0xFFFF,0, 0x1001,3, 0x1002,fhz, "
      "0x1001,32, 0xFFFF,0, ";
  // Rows that read are also written and read again, so each accepted form must survive the round
  // trip. TRUNC keeps the first 7 characters, 1,960,0, so its last item fills word 6.
  const std::vector<TInvEdgeCase> cases = {
      {"ONE", "1", true, 5, 9600},
      {"COMMAS", "7,,,960", true, 5, 960},
      {"BLANK", "7, ,960", false},
      {"BLANK40", head + commands + " , 0xF000,2", true, 40, INV_NO_REGISTER},
      {"AT40", head + commands + "0xF000,2, , 0xF002,1", true, 42, INV_NO_REGISTER},
      {"FMIN1", head + commands + "0xF000,fmin1", true, 41, INV_VAL_FMIN1},
      {"CAPS", head + commands + "0xF000,FMIN", false},
      {"EIGHTCH", "1", true},
      {"EIGHTCHR", "1", false},
      {"", "1", false},
      {"TRUNC", head.substr(0, 7), true, 6, 0},
  };
  for (const TInvEdgeCase& c : cases) {
    TInvModel m;
    const bool read = ParseInvModelData(Entry(c.Name, c.Data), m);
    ASSERT_EQ(read, c.Reads) << c.Name << ": " << c.Data;
    if (!c.Reads) {
      EXPECT_EQ(m, Defaults()) << c.Name;
      continue;
    }
    EXPECT_EQ(m.Word(c.Word), c.Want) << c.Name;
    TInvModelEntry written;
    ASSERT_TRUE(FormatInvModelData(written, m, true)) << c.Name;
    TInvModel again;
    ASSERT_TRUE(ParseInvModelData(written, again)) << written.Data;
    EXPECT_EQ(again, m) << c.Name;
    if (std::string(c.Name) == "FMIN1") {
      EXPECT_NE(written.Data.find("0xF000,fmin1"), std::string::npos);
    }
  }
  TInvModelEntry unnamed = BuiltInInvModel(0);
  EXPECT_TRUE(FormatInvModelData(unnamed, Defaults(), true));
  EXPECT_EQ(unnamed.Data, "");
}

// Truncated and garbled data strings and names: each either reads to a valid record or leaves
// the defaults.
TEST(InverterModels, TruncatedAndGarbledStringsReadOrLeaveTheDefaults) {
  // The length is given because the string starts with a zero byte, at which a plain C string
  // would end.
  const std::string garble("\x00\xff,0x-\t\n\x7f", 9);
  for (int i = 0; i < N_BUILTIN_INV_MODELS; ++i) {
    const TInvModelEntry& e = BuiltInInvModel(i);
    for (size_t cut = 0; cut <= e.Data.size(); cut += 3) {
      for (size_t g = 0; g < garble.size(); ++g) {
        std::string data = e.Data.substr(0, cut);
        // Index 0 tries the cut string as it is; the others put one byte into its middle, so a
        // 9-character string gets it at position 4.
        if (g > 0) data.insert(data.size() / 2, 1, garble[g]);
        TInvModel m;
        if (ParseInvModelData(Entry(e.Name, data), m)) {
          EXPECT_TRUE(m.IsValid()) << data;
        } else {
          EXPECT_EQ(m, Defaults()) << data;
        }
      }
    }
  }
  for (const std::string& name : {std::string("\x00", 1), std::string("A\x01"),
                                  std::string(1000, 'N'), std::string("\xd0\x9f\xd0\x9f")}) {
    TInvModel m;
    // Either outcome is accepted for these names; what counts is that an accepted one fits 7
    // characters and a refused one leaves the defaults.
    if (ParseInvModelData(Entry(name, "1"), m)) {
      EXPECT_LE(m.NameStr().size(), 7u);
    } else {
      EXPECT_EQ(m, Defaults());
    }
  }
  // A number this long overflows any integer type, so it must be refused and not wrap round to a
  // value that looks valid.
  const std::string huge(200000, '9');
  TInvModel m;
  EXPECT_FALSE(ParseInvModelData(Entry("BIG", huge), m));
  EXPECT_EQ(m, Defaults());
}
