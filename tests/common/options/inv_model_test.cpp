/*
 * Pins the inverter record: a name of 8 bytes followed by words numbered 4 to 57, its defaults,
 * its validity rules and its byte form. The numbering lets word N sit at byte 2N, since the name
 * takes the place of words 0 to 3. IsValid accepts a record with an empty name at once and
 * otherwise checks the name and the ranges of the words. Serializing and deserializing carry the
 * bytes as they are, without judging them.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/setup/setup_state.h"
#include "common/options/inverter_models.h"

namespace {

// The bounds tests need a name, because an unnamed record is valid whatever its words hold and
// every refusal they expect would be missed.
TInvModel NamedDefaults(const char* name = "TEST") {
  TInvModel m;
  m.SetDefaults();
  m.SetName(name);
  return m;
}

TInvModel E500() {
  TInvModel m;
  // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot be
  // used in a function that returns one.
  EXPECT_TRUE(ParseInvModelData(BuiltInInvModel(0), m));
  return m;
}

}  // namespace

TEST(InvModel, DefaultsAreTheEmptyRecord) {
  TInvModel m;
  m.Name.fill('x');
  m.Data.fill(7);
  m.SetDefaults();
  EXPECT_EQ(m.NameStr(), "");
  const std::vector<uint16_t> head = {1,    9600, 0, 50,  5, 1,   1000, 10,
                                      9000, 0,    0, 100, 0, 300, 1,    0};
  for (int n = 4; n <= 19; ++n) EXPECT_EQ(m.Word(n), head[static_cast<size_t>(n - 4)]) << n;
  for (int n = 20; n <= 23; ++n) EXPECT_EQ(m.Word(n), 0xFFFF) << n;
  // From word 24 on the words form pairs of register and value, and a pair with 0xFFFF as its
  // register is empty.
  for (int n = 24; n <= 56; n += 2) {
    EXPECT_EQ(m.Word(n), 0xFFFF) << n;
    EXPECT_EQ(m.Word(n + 1), 0) << n + 1;
  }
  EXPECT_TRUE(m.IsValid());
  EXPECT_TRUE(NamedDefaults().IsValid());
}

TEST(InvModel, NameIsCutToSevenCharactersAndReadUpToItsZero) {
  TInvModel m;
  m.SetName("ABCDEFGHIJ");
  EXPECT_EQ(m.NameStr(), "ABCDEFG");
  EXPECT_EQ(m.Name[7], '\0');
  m.SetName("AB");
  EXPECT_EQ(m.NameStr(), "AB");
  EXPECT_EQ(m.Name[2], '\0');
  EXPECT_TRUE(m.HasName());
  m.SetName("");
  EXPECT_FALSE(m.HasName());
}

TEST(InvModel, BuiltInE500MatchesItsRecord) {
  const TInvModel m = E500();
  EXPECT_EQ(m.NameStr(), "E500");
  const std::vector<uint16_t> words = {
      1,      960,    0,      50,     5,      100,    400,    10,     9000,   0,      1,
      100,    1,      300,    1,      0,      0x2001, 0,      0xD000, 0xD001, 0x1001, 1,
      0xFFFF, 0,      0x1001, 2,      0xFFFF, 0,      0x1001, 3,      0x1002, 0xFFF2, 0x1001,
      32,     0xFFFF, 0,      0xF000, 2,      0xF002, 1002,   0xF004, 0xFFF1, 0xF003, 0xFFF0,
      0xF00C, 4000,   0xF00D, 220,    0xF105, 1,      0xFFFF, 0,      0xFFFF, 0};
  ASSERT_EQ(words.size(), static_cast<size_t>(INV_N_WORDS));
  for (int n = 4; n <= 57; ++n) EXPECT_EQ(m.Word(n), words[static_cast<size_t>(n - 4)]) << n;
  EXPECT_TRUE(m.IsValid());
}

TEST(InvModel, IsValidChecksEveryWordAtItsBounds) {
  struct Case {
    int word;
    uint16_t value;
    bool valid;
  };
  // Against the named defaults: minimum 1 Hz, maximum 1000 Hz.
  const Case cases[] = {
      {4, 255, true},     {4, 256, false},   {5, 60, true},     {5, 59, false},
      {5, 11520, true},   {5, 11521, false}, {6, 3, true},      {6, 4, false},
      {7, 1, true},       {7, 0, false},     {7, 10000, true},  {7, 10001, false},
      {8, 1, true},       {8, 0, false},     {8, 1000, true},   {8, 1001, false},
      {9, 0, false},      {10, 0, false},    {11, 0, false},    {11, 65535, true},
      {12, 60, true},     {12, 59, false},   {12, 60000, true}, {12, 60001, false},
      {13, 1, true},      {13, 2, false},    {14, 1, true},     {14, 2, false},
      {15, 20, true},     {15, 19, false},   {15, 1000, true},  {15, 1001, false},
      {16, 1, true},      {16, 2, false},    {17, 101, true},   {17, 100, false},
      {17, 2000, true},   {17, 2001, false}, {18, 1, true},     {18, 0, false},
      {18, 2, true},      {18, 3, false},    {19, 65535, true}, {20, 0, true},
      {40, 0xFFF7, true},
  };
  for (const Case& c : cases) {
    TInvModel m = NamedDefaults();
    m.Word(c.word) = c.value;
    EXPECT_EQ(m.IsValid(), c.valid) << "word " << c.word << " = " << c.value;
  }
}

TEST(InvModel, SpeedMustLieBetweenTheFrequencyLimitsTimesSixty) {
  TInvModel m = NamedDefaults();
  m.Word(9) = 100;
  m.Word(10) = 400;
  // Limits of 100 and 400 Hz allow 6000 to 24000 with both ends included; 30000 would need 500 Hz.
  const std::vector<std::pair<int, bool>> cases = {
      {6000, true}, {24000, true}, {5999, false}, {30000, false}};
  for (auto [rpm, valid] : cases) {
    m.Word(12) = static_cast<uint16_t>(rpm);
    EXPECT_EQ(m.IsValid(), valid) << rpm;
  }
  m.Word(12) = 24000;
  // Word 12 breaks its rule here as well, since 24000 is above 99 × 60 = 5940.
  m.Word(10) = 99;  // maximum below minimum
  EXPECT_FALSE(m.IsValid());
}

TEST(InvModel, AnEmptyNameIsValidWhateverTheWords) {
  TInvModel m;
  // In a named record 65535 would be refused in word 7, whose upper bound is 10000.
  m.Data.fill(0xFFFF);
  EXPECT_TRUE(m.IsValid());
}

TEST(InvModel, NamesFromTheControllerMustEndAndHoldNoControlCharacters) {
  TInvModel m = NamedDefaults();
  m.Name = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'};  // no terminating zero
  EXPECT_FALSE(m.IsValid());
  EXPECT_EQ(m.NameStr(), "ABCDEFGH");  // read within its 8 bytes
  m.Name.fill(static_cast<char>(0xFF));
  EXPECT_FALSE(m.IsValid());
  m.SetName("AB\nCD");
  EXPECT_FALSE(m.IsValid());
  m.SetName("AB\x7F");
  EXPECT_FALSE(m.IsValid());
  m.SetName("ABCDEFG");
  EXPECT_TRUE(m.IsValid());
}

TEST(InvModel, FieldSizesOfTheEditor) {
  // The first word of a field gives the field's length and the words inside it give 0: word 24
  // covers 24 to 27, and word 40 covers the whole initialisation list, 18 words up to 57.
  const std::vector<std::pair<int, int>> cases = {
      {-1, 0}, {0, 0},  {3, 0},   {4, 1},  {19, 1}, {20, 1}, {23, 1}, {24, 4}, {25, 0},
      {26, 0}, {27, 0}, {28, 4},  {30, 0}, {31, 0}, {32, 2}, {33, 0}, {34, 2}, {36, 2},
      {38, 2}, {39, 0}, {40, 18}, {41, 0}, {56, 0}, {57, 0}, {58, 0},
  };
  for (auto [word, size] : cases) EXPECT_EQ(GetInvDataFieldSize(word), size) << word;
}

TEST(InvModel, WireFormHasTheNameThenWordNAtByte2N) {
  TInvModel m = E500();
  // Two different bytes in the last word show both the byte order and that the record is written
  // to its end.
  m.Word(57) = 0xA55A;
  std::vector<uint8_t> bytes(INV_MODEL_SIZE);  // exactly the record: nothing beyond is touched
  SerializeInvModel(m, bytes.data());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 5), std::string("E500\0", 5));
  EXPECT_EQ(bytes[8], 1);  // word 4
  EXPECT_EQ(bytes[9], 0);
  EXPECT_EQ(bytes[10], 960 & 0xFF);  // word 5
  EXPECT_EQ(bytes[11], 960 >> 8);
  EXPECT_EQ(bytes[40], 0x01);  // word 20 = 0x2001
  EXPECT_EQ(bytes[41], 0x20);
  EXPECT_EQ(bytes[114], 0x5A);  // word 57
  EXPECT_EQ(bytes[115], 0xA5);
  EXPECT_EQ(DeserializeInvModel(bytes.data()), m);
}

TEST(InvModel, AnyBytesReadBackUnchanged) {
  std::vector<uint8_t> bytes(INV_MODEL_SIZE);
  // 37 is odd, so i * 37 + 11 gives 116 different bytes, and one that is lost or copied over
  // another shows. The first byte is 11, a control character, so this also shows that reading does
  // not validate.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  const TInvModel m = DeserializeInvModel(bytes.data());
  std::vector<uint8_t> again(INV_MODEL_SIZE);
  SerializeInvModel(m, again.data());
  EXPECT_EQ(again, bytes);
}
